/*
 * Keeps bytes in a vector with one position shared by reads and writes. Integer reads go through
 * readUnsigned to take, integer writes through writeUnsigned to put, so bounds, growth and
 * position moves are settled in take and put, and byte order in the two helpers above them. Sizes
 * stay within 32 bits because lengths and positions are 32-bit values.
 */
#include "kit/utils/ByteArray.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "kit/errors/EOFError.h"
#include "kit/errors/Error.h"
#include "kit/utils/Inflater.h"

namespace kit::utils {

namespace {

constexpr std::size_t MAX_LENGTH = std::numeric_limits<std::uint32_t>::max();

void checkSize(std::size_t size) {
    if (size > MAX_LENGTH) throw errors::Error("ByteArray: more than 4294967295 bytes");
}

}  // namespace

ByteArray::ByteArray(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) { checkSize(bytes_.size()); }

ByteArray::ByteArray(const void* data, std::size_t size) {
    checkSize(size);
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.assign(p, p + size);
}

ByteArray ByteArray::fromText(std::string_view text) { return ByteArray(text.data(), text.size()); }

void ByteArray::set_length(std::uint32_t length) { bytes_.resize(length, 0); }

// The result points into the vector's own storage, so a caller must copy from it before anything
// resizes the buffer.
const std::uint8_t* ByteArray::take(std::uint32_t count) {
    // Nothing to read: no pointer into a buffer that may be empty or lie behind the position.
    static const std::uint8_t none = 0;
    if (count == 0) return &none;
    // A position past the end, say 6 in a 4-byte buffer, leaves 0 bytes; the bare unsigned
    // subtraction would wrap to a huge count.
    const std::size_t available = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    if (count > available)
        throw errors::EOFError("End of data: " + std::to_string(count) + " bytes wanted at position " +
                               std::to_string(position_) + " of a " + std::to_string(bytes_.size()) +
                               "-byte buffer");
    const std::uint8_t* p = bytes_.data() + position_;
    position_ += count;
    return p;
}

void ByteArray::put(const std::uint8_t* src, std::uint32_t count) {
    const std::size_t end = std::size_t(position_) + count;
    // Checked before the resize, so a refused write changes neither the content nor the position.
    checkSize(end);
    // Grows only: a write inside the buffer keeps the bytes after it. Two bytes written at
    // position 6 of a 4-byte buffer make it 8 long, with bytes 4 and 5 zero.
    if (end > bytes_.size()) bytes_.resize(end, 0);
    std::memcpy(bytes_.data() + position_, src, count);
    position_ = static_cast<std::uint32_t>(end);
}

std::uint32_t ByteArray::readUnsigned(int size) {
    const std::uint8_t* p = take(static_cast<std::uint32_t>(size));
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i) {
        // For the bytes 12 34 (hex), BIG shifts by 8 then 0 and gives 0x1234; LITTLE shifts by 0
        // then 8 and gives 0x3412.
        const int shift = endian_ == Endian::BIG ? 8 * (size - 1 - i) : 8 * i;
        v |= std::uint32_t(p[i]) << shift;
    }
    return v;
}

void ByteArray::writeUnsigned(std::uint32_t value, int size) {
    std::uint8_t b[4];
    for (int i = 0; i < size; ++i) {
        const int shift = endian_ == Endian::BIG ? 8 * (size - 1 - i) : 8 * i;
        b[i] = static_cast<std::uint8_t>(value >> shift);
    }
    put(b, static_cast<std::uint32_t>(size));
}

int ByteArray::readByte() { return static_cast<std::int8_t>(readUnsigned(1)); }
unsigned ByteArray::readUnsignedByte() { return readUnsigned(1); }
// The narrowing cast brings back the sign: FF FE read as big-endian is 65534 unsigned and -2 here.
int ByteArray::readShort() { return static_cast<std::int16_t>(readUnsigned(2)); }
unsigned ByteArray::readUnsignedShort() { return readUnsigned(2); }
int ByteArray::readInt() { return static_cast<std::int32_t>(readUnsigned(4)); }
std::uint32_t ByteArray::readUnsignedInt() { return readUnsigned(4); }

std::string ByteArray::readUTFBytes(std::uint32_t length) {
    const std::uint8_t* p = take(length);
    return std::string(reinterpret_cast<const char*>(p), length);
}

void ByteArray::writeByte(int value) { writeUnsigned(static_cast<std::uint32_t>(value), 1); }
void ByteArray::writeShort(int value) { writeUnsigned(static_cast<std::uint32_t>(value), 2); }
void ByteArray::writeInt(int value) { writeUnsigned(static_cast<std::uint32_t>(value), 4); }
void ByteArray::writeUnsignedInt(std::uint32_t value) { writeUnsigned(value, 4); }

void ByteArray::uncompress(std::size_t limit) {
    // Without this cap a larger limit could let in content whose size get_length cannot express.
    limit = std::min(limit, MAX_LENGTH);
    const std::string tooLarge =
        "ByteArray.uncompress: the data inflates to more than " + std::to_string(limit) + " bytes";
    // The assignment happens only once inflate has returned, so a throw leaves the old bytes and
    // position.
    bytes_ = Inflater::inflate(bytes_, Inflater::ZLIB_WINDOW, limit, {"ByteArray.uncompress: ", "zlib", tooLarge});
    position_ = 0;
}

}  // namespace kit::utils
