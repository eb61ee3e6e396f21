// Base64 text of bytes, as map files store layer data.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qvtest {

// A non-empty line break goes after every 76 characters but the last, as editors wrap the text.
inline std::string base64Of(const std::vector<unsigned char>& bytes, const std::string& lineBreak = "") {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned b0 = bytes[i], b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0,
                       b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        out += abc[b0 >> 2];
        out += abc[((b0 & 3) << 4) | (b1 >> 4)];
        out += i + 1 < bytes.size() ? abc[((b1 & 15) << 2) | (b2 >> 6)] : '=';
        out += i + 2 < bytes.size() ? abc[b2 & 63] : '=';
        if (i % 57 == 54 && i + 3 < bytes.size()) out += lineBreak;
    }
    return out;
}

}  // namespace qvtest
