/*
 * Makes and checks password hashes stored as one text: a marker, then the iteration count, salt
 * and hash separated by '$'. MakePasswordHash draws a new salt and runs derive; the other entry
 * points go through parse, which refuses any text that departs from this form. Verification
 * repeats derive with the stored salt and count, so hashes made with different counts keep working
 * side by side.
 */
#include "system/PasswordHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>

#include <cstring>
#include <optional>

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A stored count above this is refused rather than computed for minutes.
constexpr unsigned long kMostIterations = 10'000'000;

const auto kBase64Options = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

// Holds values parse has already checked: a count from 1 to kMostIterations, a salt of 16 bytes
// and a hash of 32.
struct ParsedHash {
    unsigned long iterations;
    QByteArray salt;
    QByteArray hash;
};

QByteArray bytesOf(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// PBKDF2 with HMAC-SHA-256 (RFC 8018). The hash is as long as one HMAC,
// so one block of it is the whole key. The HMAC is spelled out over two
// hashes with the padded keys made once, and each round reads the hash's
// result in place: the rounds allocate nothing.
QByteArray derive(std::string_view password, const QByteArray& salt, unsigned long iterations)
{
    static_assert(kHashBytes == 32, "one HMAC-SHA-256 block");
    constexpr int kBlock = 64;
    QByteArray key = bytesOf(password);
    // HMAC takes a key of one 64-byte block: a longer password is replaced by its 32-byte digest,
    // and the resize then pads with zeros.
    if (key.size() > kBlock)
        key = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
    key.resize(kBlock, '\0');
    QByteArray inner(kBlock, '\0'), outer(kBlock, '\0');
    for (int i = 0; i < kBlock; ++i) {
        inner[i] = char(key[i] ^ 0x36);
        outer[i] = char(key[i] ^ 0x5C);
    }
    QCryptographicHash innerHash(QCryptographicHash::Sha256);
    QCryptographicHash outerHash(QCryptographicHash::Sha256);
    unsigned char round[kHashBytes];
    // Leaves the HMAC of first followed by second in round. The arguments are fully read before
    // round is overwritten, so first may be a view of round itself, as it is in the loop below.
    const auto mac = [&](QByteArrayView first, QByteArrayView second) {
        innerHash.reset();
        innerHash.addData(inner);
        innerHash.addData(first);
        innerHash.addData(second);
        outerHash.reset();
        outerHash.addData(outer);
        outerHash.addData(innerHash.resultView());
        std::memcpy(round, outerHash.resultView().data(), kHashBytes);
    };
    mac(salt, QByteArrayView("\0\0\0\1", 4));  // the block's number, big-endian
    unsigned char result[kHashBytes];
    std::memcpy(result, round, kHashBytes);
    // Starts at 1 because the call on the salt was the first round: a count of 3 runs the body
    // twice. Each round hashes the previous round's output, while result gathers the XOR of them
    // all.
    for (unsigned long i = 1; i < iterations; ++i) {
        mac(QByteArrayView(reinterpret_cast<const char*>(round), kHashBytes), QByteArrayView());
        for (int j = 0; j < kHashBytes; ++j)
            result[j] ^= round[j];
    }
    return QByteArray(reinterpret_cast<const char*>(result), kHashBytes);
}

std::optional<QByteArray> decodeBase64(const QByteArray& text, int expectedSize)
{
    // Aborting on errors refuses stray characters instead of skipping them, and the exact size
    // keeps truncated or overlong fields out.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors | kBase64Options);
    if (!decoded || decoded.decoded.size() != expectedSize)
        return std::nullopt;
    return decoded.decoded;
}

std::optional<ParsedHash> parse(std::string_view text)
{
    if (!text.starts_with(kPasswordHashMarker))
        return std::nullopt;
    // Base64 has no '$', so a well-formed text splits into exactly three fields.
    const QList<QByteArray> fields = bytesOf(text.substr(kPasswordHashMarker.size())).split('$');
    // Eight digits are enough for kMostIterations, and at most 99,999,999 cannot overflow the
    // conversion below.
    if (fields.size() != 3 || fields[0].isEmpty() || fields[0].size() > 8)
        return std::nullopt;
    for (char digit : fields[0])
        if (digit < '0' || digit > '9')
            return std::nullopt;
    const unsigned long iterations = fields[0].toULong();
    if (iterations == 0 || iterations > kMostIterations)
        return std::nullopt;
    auto salt = decodeBase64(fields[1], kSaltBytes);
    auto hash = decodeBase64(fields[2], kHashBytes);
    if (!salt || !hash)
        return std::nullopt;
    return ParsedHash{iterations, *salt, *hash};
}

// Compares in a time that does not depend on where the bytes differ.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differing bits accumulate and are never cleared: 0x41 against 0x43 leaves 0x02, and no later
    // byte can remove it.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

// The count must lie between 1 and kMostIterations for parse to accept the result. The same
// password gives a different text each time because of the salt, so hashes are compared through
// VerifyPasswordHash, not as strings.
std::string MakePasswordHash(std::string_view password, unsigned iterations)
{
    QByteArray salt(kSaltBytes, '\0');
    // Fills the 16 bytes as four 32-bit words from the system's random source.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    const QByteArray hash = derive(password, salt, iterations);
    return std::string(kPasswordHashMarker) + std::to_string(iterations) + '$' +
           salt.toBase64(kBase64Options).toStdString() + '$' + hash.toBase64(kBase64Options).toStdString();
}

bool IsPasswordHash(std::string_view text)
{
    return parse(text).has_value();
}

unsigned PasswordHashIterations(std::string_view hash)
{
    const auto parsed = parse(hash);
    // 0 can only mean that the text is no valid hash, since parse refuses a count of zero.
    return parsed ? static_cast<unsigned>(parsed->iterations) : 0;
}

bool VerifyPasswordHash(std::string_view password, std::string_view hash)
{
    const auto parsed = parse(hash);
    // A malformed hash yields false before any derivation is run.
    return parsed && sameBytes(derive(password, parsed->salt, parsed->iterations), parsed->hash);
}
