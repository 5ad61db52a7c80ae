/*
 * Keeps found lines as varint records in append-only blocks and rebuilds them on reading.
 * prepare() sizes one record and gets all the memory it needs, so commit() writes it without
 * allocating; append() does both. A record holds the count of bytes shared with the line before,
 * its own length doubled plus a flag, its own bytes and zigzag steps of its two keys. The starts
 * table points at every sixteenth record, which shares and steps from nothing. readRecord()
 * decodes one record from the previous record's text and keys, which readItem(), keysOf() and
 * Reader build up from the nearest start.
 */
#include "results/found_store.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace results {

namespace {

// A new block has this many bytes, or the record's own size when that is larger, so a record never
// spans two blocks.
constexpr std::size_t textBlockSize = 64 * 1024;
// Records held whole: reading an item starts at the last of them at or before it.
constexpr std::size_t recordsPerStart = 16;
// Places are allocated this many at a time, so growing the starts table moves only the block
// pointers, never the places.
constexpr std::size_t startsPerBlock = 16 * 1024;

// Seven bits a byte, low bits first; the top bit says that more bytes follow.
std::size_t varintSize(std::uint64_t value) {
    // The bytes writeVarint() takes for value: 127 needs 1, 128 needs 2 and 16384 needs 3.
    std::size_t size = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++size;
    }
    return size;
}

char* writeVarint(char* out, std::uint64_t value) {
    while (value >= 0x80) {
        *out++ = static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    *out++ = static_cast<char>(value);
    return out;
}

const char* readVarint(const char* in, std::uint64_t& value) {
    value = 0;
    int shift = 0;
    unsigned char byte = 0;
    do {
        byte = static_cast<unsigned char>(*in++);
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        shift += 7;
    } while ((byte & 0x80) != 0);
    return in;
}

// A key's difference from the key before it, small either way, as a small unsigned number.
std::uint64_t keyStep(std::int32_t key, std::int32_t before) {
    // Zigzag form: steps 0, -1, 1, -2 and 2 become 0, 1, 2, 3 and 4, so a small fall costs as few
    // bytes as a small rise.
    const std::int64_t step = static_cast<std::int64_t>(key) - before;
    return (static_cast<std::uint64_t>(step) << 1) ^ static_cast<std::uint64_t>(step >> 63);
}

std::int32_t keyAfter(std::int32_t before, std::uint64_t step) {
    // Undoes keyStep(): the low bit gives the sign and the rest the size, so 3 gives -2 and 4
    // gives 2.
    const auto difference =
        static_cast<std::int64_t>(step >> 1) ^ -static_cast<std::int64_t>(step & 1);
    return static_cast<std::int32_t>(before + difference);
}

char* writeDecimal(char* out, std::int32_t value, int minimumDigits) {
    char digits[12];
    int count = 0;
    auto rest = static_cast<std::uint32_t>(value);
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (count < minimumDigits) {
        digits[count++] = '0';
    }
    while (count > 0) {
        *out++ = digits[--count];
    }
    return out;
}

} // namespace

struct FoundStore::Block {
    std::unique_ptr<char[]> data;
    std::size_t capacity = 0;
    std::size_t used = 0;
};

class FoundStore::Starts {
public:
    // Room for starts 0 to count - 1. May throw std::bad_alloc.
    void makeRoom(std::size_t count) {
        while (blocks_.size() * startsPerBlock < count) {
            blocks_.reserve(blocks_.size() + 1);
            blocks_.push_back(std::make_unique<Place[]>(startsPerBlock));
        }
    }
    Place& operator[](std::size_t index) {
        return blocks_[index / startsPerBlock][index % startsPerBlock];
    }
    const Place& operator[](std::size_t index) const {
        return blocks_[index / startsPerBlock][index % startsPerBlock];
    }
    void clear() noexcept { std::vector<std::unique_ptr<Place[]>>().swap(blocks_); }

private:
    std::vector<std::unique_ptr<Place[]>> blocks_;
};

std::size_t writeLineTail(char* out, std::int32_t sizeKey, std::int32_t dateKey) {
    char* at = out;
    // Each part is written only for a key above 0: sizeKey 12 with dateKey 0 gives ", 12 KB". The
    // date is split as year times 10000 plus month times 100 plus day, and written as month, day,
    // year.
    if (sizeKey > 0) {
        std::memcpy(at, ", ", 2);
        at = writeDecimal(at + 2, sizeKey, 1);
        std::memcpy(at, " KB", 3);
        at += 3;
    }
    if (dateKey > 0) {
        std::memcpy(at, ", ", 2);
        at = writeDecimal(at + 2, dateKey / 100 % 100, 2);
        *at++ = '/';
        at = writeDecimal(at, dateKey % 100, 2);
        *at++ = '/';
        at = writeDecimal(at, dateKey / 10000, 4);
    }
    return static_cast<std::size_t>(at - out);
}

FoundStore::FoundStore() : starts_(std::make_unique<Starts>()) {}

FoundStore::~FoundStore() = default;

bool FoundStore::prepare(const std::string& line, std::int32_t sizeKey,
                         std::int32_t dateKey) noexcept {
    try {
        char tail[lineTailRoom];
        const std::size_t tailSize = writeLineTail(tail, sizeKey, dateKey);
        // Held whole when its end is not what the keys give: it is read back as it came.
        const bool keysGiveRest =
            tailSize > 0 && line.size() >= tailSize &&
            std::memcmp(line.data() + line.size() - tailSize, tail, tailSize) == 0;
        // The tail is dropped only when the line ends in it byte for byte: for "C:\d\a.txt, 3 KB"
        // with sizeKey 3 and dateKey 0, the tail ", 3 KB" matches and only the first 10 bytes are
        // held.
        const std::size_t held = keysGiveRest ? line.size() - tailSize : line.size();
        // A record held whole takes nothing from the one before it.
        const bool whole = count_ % recordsPerStart == 0;
        const Keys before = whole ? Keys() : lastKeys_;
        std::size_t shared = 0;
        if (!whole) {
            // The shared prefix is bounded by both held parts: after "C:\d\a.txt", the line
            // "C:\d\b.txt" shares 5 bytes and owns 5.
            const std::size_t limit = std::min(held, lastText_.size());
            while (shared < limit && line[shared] == lastText_[shared]) {
                ++shared;
            }
        }
        const std::size_t own = held - shared;
        // Counted with the same varints that commit() writes, so block.used grows by exactly the
        // bytes written; 5 own bytes with the flag are stored as 11.
        const std::size_t size = varintSize(shared) + varintSize(own * 2 + (keysGiveRest ? 1 : 0)) +
                                 own + varintSize(keyStep(sizeKey, before.size)) +
                                 varintSize(keyStep(dateKey, before.date));

        if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < size) {
            Block block;
            block.capacity = std::max(textBlockSize, size);
            block.data.reset(new char[block.capacity]);
            blocks_.reserve(blocks_.size() + 1);
            blocks_.push_back(std::move(block));
        }
        // The start place for a whole record is allocated here, so commit() only has to store into
        // it.
        starts_->makeRoom(count_ / recordsPerStart + 1);
        lastText_.reserve(held);
        pending_ = Pending{shared, held, keysGiveRest, size, &line, Keys{sizeKey, dateKey}};
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Must come right after a successful prepare(): it writes into the last block, start slot and text
// capacity that prepare() reserved.
void FoundStore::commit() noexcept {
    Block& block = blocks_.back();
    const bool whole = count_ % recordsPerStart == 0;
    // Records 0, 16, 32 and so on get their place before any byte is written, so the place points
    // at the record's first byte.
    if (whole) {
        (*starts_)[count_ / recordsPerStart] = Place{static_cast<std::uint32_t>(blocks_.size() - 1),
                                                     static_cast<std::uint32_t>(block.used)};
    }
    const Keys before = whole ? Keys() : lastKeys_;
    const std::string& line = *pending_.line;
    const std::size_t own = pending_.held - pending_.shared;
    char* out = block.data.get() + block.used;
    out = writeVarint(out, pending_.shared);
    out = writeVarint(out, own * 2 + (pending_.keysGiveRest ? 1 : 0));
    std::memcpy(out, line.data() + pending_.shared, own);
    out = writeVarint(out + own, keyStep(pending_.keys.size, before.size));
    writeVarint(out, keyStep(pending_.keys.date, before.date));
    block.used += pending_.size;
    // Within the capacity prepare() reserved: no allocation.
    lastText_.assign(line, 0, pending_.held);
    lastKeys_ = pending_.keys;
    ++count_;
}

bool FoundStore::append(const std::string& line, std::int32_t sizeKey,
                        std::int32_t dateKey) noexcept {
    if (!prepare(line, sizeKey, dateKey)) {
        return false;
    }
    commit();
    return true;
}

bool FoundStore::readRecord(std::size_t& block, std::size_t& offset, std::string* text,
                            Keys& keys) const {
    // Past the used bytes of a block, the next record starts at offset 0 of the following block.
    while (offset == blocks_[block].used) {
        ++block;
        offset = 0;
    }
    const char* const start = blocks_[block].data.get() + offset;
    std::uint64_t shared = 0;
    std::uint64_t ownAndFlag = 0;
    const char* in = readVarint(readVarint(start, shared), ownAndFlag);
    const auto own = static_cast<std::size_t>(ownAndFlag / 2);
    if (text != nullptr) {
        // Keeping the first shared bytes of the previous held text and appending the own bytes
        // rebuilds this one; a whole record has shared 0 and so replaces the text.
        text->resize(static_cast<std::size_t>(shared));
        text->append(in, own);
    }
    std::uint64_t sizeStep = 0;
    std::uint64_t dateStep = 0;
    in = readVarint(readVarint(in + own, sizeStep), dateStep);
    keys = Keys{keyAfter(keys.size, sizeStep), keyAfter(keys.date, dateStep)};
    offset += static_cast<std::size_t>(in - start);
    return (ownAndFlag & 1) != 0;
}

bool FoundStore::readItem(std::size_t index, std::size_t& block, std::size_t& offset,
                          std::string* text, Keys& keys) const {
    // Starts at the nearest whole record at or before index: for index 37 that is record 32 in
    // start slot 2, and records 32 to 37 are read, six in all, with keys counted from zero.
    const Place start = (*starts_)[index / recordsPerStart];
    block = start.block;
    offset = start.offset;
    keys = Keys();
    bool keysGiveRest = false;
    for (std::size_t at = index - index % recordsPerStart; at <= index; ++at) {
        keysGiveRest = readRecord(block, offset, text, keys);
    }
    return keysGiveRest;
}

void FoundStore::lineAt(std::size_t index, std::string& line) const {
    line.clear();
    std::size_t block = 0;
    std::size_t offset = 0;
    Keys keys;
    // The tail is appended only when the record says the keys give it, so lines whose end differed
    // come back byte for byte.
    if (readItem(index, block, offset, &line, keys)) {
        char tail[lineTailRoom];
        line.append(tail, writeLineTail(tail, keys.size, keys.date));
    }
}

std::vector<std::int32_t> FoundStore::keysOf(std::size_t count, std::int32_t Keys::*key) const {
    std::vector<std::int32_t> found(std::min(count, count_));
    std::size_t block = 0;
    std::size_t offset = 0;
    Keys keys;
    for (std::size_t at = 0; at < found.size(); ++at) {
        // Walks every record from the first; each whole record steps from zero keys, so keys
        // restart at every sixteenth record.
        if (at % recordsPerStart == 0) {
            keys = Keys();
        }
        readRecord(block, offset, nullptr, keys);
        found[at] = keys.*key;
    }
    return found;
}

std::vector<std::int32_t> FoundStore::sizeKeys(std::size_t count) const {
    return keysOf(count, &Keys::size);
}

std::vector<std::int32_t> FoundStore::dateKeys(std::size_t count) const {
    return keysOf(count, &Keys::date);
}

FoundStore::Reader::Reader(const FoundStore& store, std::size_t first)
    : store_(store), index_(first) {}

bool FoundStore::Reader::next(std::string& line) {
    if (index_ >= store_.count_) {
        return false;
    }
    bool keysGiveRest = false;
    // The first call rebuilds from the nearest start; later calls read only the next record,
    // reusing text_ and keys_ from the one before.
    if (!positioned_) {
        keysGiveRest = store_.readItem(index_, block_, offset_, &text_, keys_);
        positioned_ = true;
    } else {
        if (index_ % recordsPerStart == 0) {
            keys_ = Keys();
        }
        keysGiveRest = store_.readRecord(block_, offset_, &text_, keys_);
    }
    line.assign(text_);
    if (keysGiveRest) {
        char tail[lineTailRoom];
        line.append(tail, writeLineTail(tail, keys_.size, keys_.date));
    }
    ++index_;
    return true;
}

void FoundStore::clear() noexcept {
    count_ = 0;
    // Swapping with empty objects gives the memory back, which clear() on them would keep.
    std::vector<Block>().swap(blocks_);
    starts_->clear();
    std::string().swap(lastText_);
    lastKeys_ = Keys();
    pending_ = Pending();
}

} // namespace results
