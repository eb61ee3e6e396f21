/*
 * Converts text between UTF-8 bytes and UTF-32 code points, in one pass each way and with no state
 * kept between calls. decode reads a lead byte, gathers its continuation bytes and puts U+FFFD in
 * place of what it cannot accept. encode does the same for values UTF-8 cannot carry, so bad input
 * alters the text and raises no error.
 */
#include "kit/text/Utf8.h"

namespace kit::text::utf8 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int need = 0;
        char32_t cp = 0;
        char32_t min = 0;
        // C0 and C1 could only begin overlong forms, and F5 onwards would pass U+10FFFF, so these
        // ranges leave them out.
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1, cp = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2, cp = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3, cp = b & 0x07, min = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Consume the longest well-formed prefix; an ill-formed sequence counts once.
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < need; ++k, ++j) {
            if (j >= n || !isContinuation(s[j])) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[j] & 0x3F);
            // Reject overlongs, surrogates and values past U+10FFFF at the second byte already.
            if (k == 0) {
                // After the second byte cp still lacks its last 6 * (need - 1) bits, so the bounds
                // are shifted to match. For E0 80 cp is 0, below 0x800 >> 6 = 0x20; for ED A0 it
                // is 0x360, the first surrogate prefix.
                const char32_t partialMin = min >> (6 * (need - 1));
                const char32_t partialMax =
                    (need == 3) ? (0x10FFFF >> 12) : (need == 2 ? 0xFFFF >> 6 : 0x7FF);
                const bool surrogate = need == 2 && cp >= (0xD800 >> 6) && cp <= (0xDFFF >> 6);
                if (cp < partialMin || cp > partialMax || surrogate) {
                    ok = false;
                    break;
                }
            }
        }
        if (!ok) {
            out.push_back(kReplacement);
            // j stands on the first byte not accepted, which is then read as a possible lead: E2
            // 82 41 gives one U+FFFD, then A. Moving on by at least one byte keeps the loop from
            // stalling.
            i = (j > i + 1 && j <= n) ? j : i + 1;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace kit::text::utf8
