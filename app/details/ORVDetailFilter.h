#pragma once
// What decides which lines a detail lists and keeps them current as the
// accounts change. The detail hands itself to its filter when it is made.

class ORVDetail;

class ORVDetailFilter {
public:
    virtual ~ORVDetailFilter() = default;

    // The detail this filter fills; null once the detail is gone.
    virtual void SetDetail(ORVDetail* detail) { mDetail = detail; }
    ORVDetail* GetDetail() const { return mDetail; }

private:
    ORVDetail* mDetail = nullptr;  // not owned
};
