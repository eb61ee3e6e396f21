// ByteArray reads driven by the input: every read inside the data or an EOFError.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/utils/ByteArray.h"
#include "runtime/Error.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(bytearray) {
    if (size < 1) return 0;
    kit::utils::ByteArray bytes(std::vector<std::uint8_t>(data + 1, data + size));
    bytes.set_endian(data[0] & 1 ? kit::utils::Endian::BIG : kit::utils::Endian::LITTLE);
    try {
        if (data[0] & 2) bytes.uncompress(1 << 20);
    } catch (const runtime::Error&) {  // the kit's errors included
        return 0;
    }
    for (int step = 0; step < 64; ++step) {
        try {
            switch ((data[0] >> 2) + step & 7) {
                case 0: bytes.readByte(); break;
                case 1: bytes.readUnsignedShort(); break;
                case 2: bytes.readInt(); break;
                case 3: bytes.readUnsignedInt(); break;
                case 4: bytes.readUTFBytes(static_cast<std::uint32_t>(step)); break;
                case 5: bytes.set_position(bytes.get_position() + static_cast<std::uint32_t>(step) * 3); break;
                case 6: bytes.readUTFBytes(0); break;
                default: bytes.readShort(); break;
            }
        } catch (const runtime::Error&) {  // EOFError and the kit's other errors
        }
    }
    return 0;
}
