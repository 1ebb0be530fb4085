/*
 * Keeps an outline's tree in one growing array, where a ref is simply the index of its node and
 * node 0 is the top-level group. Insertion appends a node and lists its ref under the parent;
 * deletion marks nodes dead but leaves them in place, so indexes stay valid and are never reused.
 * Find turns unknown and dead refs away, and Walk is the traversal behind deletion, searching and
 * the list of shown rows.
 */
#include "framework/ui/CPOutlineTree.h"

#include <algorithm>
#include <utility>

CPOutlineTree::CPOutlineTree()
{
    // Node 0 must exist before any insertion: it makes the first real ref 1 and leaves 0 free to
    // mean failure or nothing found.
    Node top;
    top.kind = CPOutlineKind::group;
    mNodes.push_back(top);
}

const CPOutlineTree::Node* CPOutlineTree::Find(long ref) const
{
    if (ref < 0 || ref >= static_cast<long>(mNodes.size()) || !mNodes[static_cast<std::size_t>(ref)].alive)
        return nullptr;
    return &mNodes[static_cast<std::size_t>(ref)];
}

// With three children, index 2 gives row 1, while 0 and 4 both give 3, the append position.
int CPOutlineTree::InsertionRow(long groupRef, long index) const
{
    const Node* group = Find(groupRef);
    if (!group || group->kind != CPOutlineKind::group)
        return -1;
    const int size = static_cast<int>(group->children.size());
    return index < 1 || index > size ? size : static_cast<int>(index - 1);
}

long CPOutlineTree::Insert(long groupRef, long index, CPOutlineKind kind, const CPOutlineEntry& entry, int spaceHeight)
{
    const int row = InsertionRow(groupRef, index);
    if (row < 0)
        return 0;
    Node node;
    node.kind = kind;
    node.parent = groupRef;
    if (kind == CPOutlineKind::space) {
        node.entry.selectable = false;
        node.spaceHeight = spaceHeight;
    } else {
        node.entry = entry;
    }
    const long ref = static_cast<long>(mNodes.size());
    mNodes.push_back(std::move(node));
    // Appending may move the whole array, so the parent's child list is looked up only now; a
    // reference taken before the append could dangle.
    std::vector<long>& children = mNodes[static_cast<std::size_t>(groupRef)].children;
    children.insert(children.begin() + row, ref);
    return ref;
}

bool CPOutlineTree::Delete(long ref)
{
    if (ref == 0 || !Find(ref))
        return false;
    // The refs are collected before anything changes, because Walk finds descendants through the
    // child lists that are cleared below.
    std::vector<long> gone{ref};
    Walk(
        ref, [](long) { return true; },
        [&gone](long child) {
            gone.push_back(child);
            return true;
        });
    std::erase(mNodes[static_cast<std::size_t>(mNodes[static_cast<std::size_t>(ref)].parent)].children, ref);
    for (long dead : gone) {
        mNodes[static_cast<std::size_t>(dead)].alive = false;
        mNodes[static_cast<std::size_t>(dead)].children.clear();
    }
    return true;
}

bool CPOutlineTree::Rename(long ref, const std::string& name)
{
    if (ref == 0 || !Find(ref))
        return false;
    mNodes[static_cast<std::size_t>(ref)].entry.name = name;
    return true;
}

int CPOutlineTree::RowAmongSiblings(long ref) const
{
    const Node* node = ref == 0 ? nullptr : Find(ref);
    if (!node)
        return -1;
    const std::vector<long>& siblings = mNodes[static_cast<std::size_t>(node->parent)].children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), ref) - siblings.begin());
}

// A stack element holds a group and the index of its next child. The starting ref is not itself
// visited and is used as an index unchecked, so callers must pass one that exists.
void CPOutlineTree::Walk(long ref, const std::function<bool(long)>& descend,
                         const std::function<bool(long)>& visit) const
{
    // An explicit stack: trees may be deep.
    std::vector<std::pair<long, std::size_t>> stack{{ref, 0}};
    while (!stack.empty()) {
        auto& [parent, next] = stack.back();
        const Node& node = mNodes[static_cast<std::size_t>(parent)];
        if (next >= node.children.size()) {
            stack.pop_back();
            continue;
        }
        const long child = node.children[next++];
        if (!visit(child))
            return;
        if (mNodes[static_cast<std::size_t>(child)].kind == CPOutlineKind::group && descend(child))
            stack.emplace_back(child, 0);
    }
}

int CPOutlineTree::Level(long ref) const
{
    const Node* node = Find(ref);
    if (!node)
        return -1;
    int depth = 0;
    // Only groups below the top level count: an entry in a group that itself sits at the top level
    // gives 1.
    for (long up = node->parent; up != 0; up = mNodes[static_cast<std::size_t>(up)].parent)
        ++depth;
    return depth;
}

long CPOutlineTree::NumberOfChildren(long groupRef) const
{
    const Node* group = Find(groupRef);
    return group && group->kind == CPOutlineKind::group ? static_cast<long>(group->children.size()) : -1;
}

long CPOutlineTree::NthChild(long groupRef, long index) const
{
    const Node* group = Find(groupRef);
    if (!group || group->kind != CPOutlineKind::group || index < 1 || index > static_cast<long>(group->children.size()))
        return 0;
    return group->children[static_cast<std::size_t>(index - 1)];
}

long CPOutlineTree::FindFirst(const std::function<bool(const CPOutlineEntry&)>& matches) const
{
    long found = 0;
    Walk(
        0, [](long) { return true; },
        [&](long ref) {
            if (!matches(mNodes[static_cast<std::size_t>(ref)].entry))
                return true;
            found = ref;
            return false;
        });
    return found;
}

std::vector<long> CPOutlineTree::ShownRows(const std::function<bool(long)>& expanded) const
{
    std::vector<long> rows;
    // The expansion test serves as the descend test, so a collapsed group still gets its own row
    // but its contents do not.
    Walk(0, expanded, [&rows](long ref) {
        rows.push_back(ref);
        return true;
    });
    return rows;
}

long CPOutlineRefAtRow(const std::vector<long>& rows, long row)
{
    return row >= 0 && row < static_cast<long>(rows.size()) ? rows[static_cast<std::size_t>(row)] : 0;
}

long CPOutlineRowOfRef(const std::vector<long>& rows, long ref)
{
    const auto at = std::find(rows.begin(), rows.end(), ref);
    return at == rows.end() ? -1 : static_cast<long>(at - rows.begin());
}
