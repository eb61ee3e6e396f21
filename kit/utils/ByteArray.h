#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit::utils {

/// Byte order of the multi-byte reads and writes.
enum class Endian { BIG, LITTLE };

/// A growable byte buffer with a read/write position.
///
/// Reads start at `position` and move it on; a read that needs more bytes than remain throws
/// kit::errors::EOFError and leaves the position where it was. Writes start at `position`,
/// overwrite what is there and extend the buffer as needed (a position past the end is first
/// filled up with zero bytes). Multi-byte values use `endian`, big-endian unless set.
class ByteArray {
public:
    /// Largest size `uncompress` inflates to unless given another limit.
    static constexpr std::size_t DEFAULT_UNCOMPRESS_LIMIT = 64u * 1024u * 1024u;

    ByteArray() = default;
    /// A buffer holding those bytes, positioned at 0; more than 4294967295 bytes throws kit::errors::Error.
    ///@{
    explicit ByteArray(std::vector<std::uint8_t> bytes);
    ByteArray(const void* data, std::size_t size);
    ///@}

    /// The UTF-8 bytes of a text, positioned at 0.
    static ByteArray fromText(std::string_view text);

    /// The buffer's size in bytes.
    std::uint32_t get_length() const { return static_cast<std::uint32_t>(bytes_.size()); }
    /// Cuts the buffer or extends it with zero bytes; a position past the new end is kept.
    void set_length(std::uint32_t length);

    /// Where the next read or write happens, in bytes from the start; any value is kept, reads past the end
    /// throw.
    ///@{
    std::uint32_t get_position() const { return position_; }
    void set_position(std::uint32_t position) { position_ = position; }
    ///@}

    /// Byte order of the multi-byte reads and writes; BIG by default.
    ///@{
    Endian get_endian() const { return endian_; }
    void set_endian(Endian endian) { endian_ = endian; }
    ///@}

    /// Reads 1, 2 or 4 bytes at the position in the buffer's byte order, signed or not, and moves past them;
    /// throws kit::errors::EOFError when fewer bytes are left (the position then stays).
    ///@{
    int readByte();
    unsigned readUnsignedByte();
    int readShort();
    unsigned readUnsignedShort();
    int readInt();
    std::uint32_t readUnsignedInt();
    ///@}
    /// `length` bytes as a text; the bytes are taken as UTF-8 and kept as they are.
    std::string readUTFBytes(std::uint32_t length);

    /// Each writes the low 8, 16 or 32 bits of its value, so writeShort also serves unsigned shorts.
    ///@{
    void writeByte(int value);
    void writeShort(int value);
    void writeInt(int value);
    void writeUnsignedInt(std::uint32_t value);
    ///@}

    /// Replaces the whole content with its zlib-inflated form and sets the position to 0. Data that
    /// is not a complete zlib stream, or that inflates to more than `limit` bytes, throws
    /// kit::errors::Error and leaves the buffer unchanged.
    void uncompress(std::size_t limit = DEFAULT_UNCOMPRESS_LIMIT);

    /// The whole buffer, whatever the position; valid until it next changes.
    std::span<const std::uint8_t> data() const { return bytes_; }
    /// The whole buffer as a vector; valid until it next changes.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    const std::uint8_t* take(std::uint32_t count);
    void put(const std::uint8_t* src, std::uint32_t count);
    std::uint32_t readUnsigned(int size);
    void writeUnsigned(std::uint32_t value, int size);

    std::vector<std::uint8_t> bytes_;
    std::uint32_t position_ = 0;
    Endian endian_ = Endian::BIG;
};

}  // namespace kit::utils
