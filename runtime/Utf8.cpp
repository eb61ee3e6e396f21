/*
 * Decodes, encodes and measures UTF-8 text by code point. sequenceAt holds the validity rules and
 * reports a good or bad length by its sign; decodeNext turns a bad one into U+FFFD and moves past
 * it. Length, index and substring functions walk the text from its start with decodeNext, so they
 * agree on what counts as one code point, and their cost grows with the distance walked. Each step
 * consumes at least one byte, so the loops end on malformed input too.
 */
#include "runtime/Utf8.h"

namespace runtime::utf8 {

namespace {

bool inRange(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }

// The length of a valid sequence at pos, or the negated length of the maximal invalid part there.
int sequenceAt(std::string_view s, std::size_t pos, char32_t& code) {
    // char may be signed, which would make bytes from 0x80 up negative and break the range tests.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        code = b0;
        return 1;
    }
    int need;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (inRange(b0, 0xC2, 0xDF)) {
        need = 1;
        code = b0 & 0x1F;
    } else if (inRange(b0, 0xE0, 0xEF)) {
        need = 2;
        code = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (inRange(b0, 0xF0, 0xF4)) {
        need = 3;
        code = b0 & 0x07;
        // A smaller second byte would encode a value below U+10000, which has a shorter form.
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        // A continuation byte with no lead, 0xC0, 0xC1 or anything above 0xF4 can start no
        // sequence and is invalid alone.
        return -1;
    }
    for (int k = 1; k <= need; ++k) {
        std::size_t i = pos + static_cast<std::size_t>(k);
        // The text ends inside the sequence; the k bytes present form one invalid part.
        if (i >= s.size()) return -k;
        unsigned char b = byte(i);
        bool ok = k == 1 ? inRange(b, lo, hi) : inRange(b, 0x80, 0xBF);
        // The offending byte is left out of the invalid part, since it may start a sequence of its
        // own: E2 82 41 gives -2 here, and the next call reads 41 as "A".
        if (!ok) return -k;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (b & 0x3F);
    }
    return need + 1;
}

}  // namespace

char32_t decodeNext(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) {
        pos = text.size();
        return kReplacement;
    }
    char32_t code = 0;
    int n = sequenceAt(text, pos, code);
    if (n < 0) {
        pos += static_cast<std::size_t>(-n);
        return kReplacement;
    }
    pos += static_cast<std::size_t>(n);
    return code;
}

void append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string encode(char32_t code) {
    std::string out;
    append(out, code);
    return out;
}

std::string encode(std::u32string_view codes) {
    std::string out;
    // One byte per code point is the least needed; the string grows for anything outside ASCII.
    out.reserve(codes.size());
    for (char32_t c : codes) append(out, c);
    return out;
}

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out += decodeNext(text, pos);
    return out;
}

bool isValid(std::string_view text) {
    char32_t code;
    for (std::size_t pos = 0; pos < text.size();) {
        int n = sequenceAt(text, pos, code);
        if (n < 0) return false;
        pos += static_cast<std::size_t>(n);
    }
    return true;
}

std::string sanitize(std::string_view text) {
    // Valid text is copied whole, without decoding and encoding it again.
    if (isValid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t pos = 0; pos < text.size();) append(out, decodeNext(text, pos));
    return out;
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) decodeNext(text, pos);
    return n;
}

std::size_t byteOffset(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < text.size(); ++i) decodeNext(text, pos);
    return pos;
}

std::size_t codePointIndex(std::string_view text, std::size_t offset) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size() && pos < offset; ++n) decodeNext(text, pos);
    return n;
}

std::optional<char32_t> codeAt(std::string_view text, std::size_t index) {
    std::size_t pos = byteOffset(text, index);
    // byteOffset stops at the text's size for an index past the end, which is how a missing code
    // point shows here.
    if (pos >= text.size()) return std::nullopt;
    return decodeNext(text, pos);
}

std::string substr(std::string_view text, std::size_t start, std::size_t count) {
    std::size_t from = byteOffset(text, start);
    std::size_t to = from;
    // The bound on to also ends the loop for the default count, npos.
    for (std::size_t i = 0; i < count && to < text.size(); ++i) decodeNext(text, to);
    return std::string(text.substr(from, to - from));
}

std::string excerpt(std::string_view text, std::size_t most) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t shown = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // Checked only while text remains, so a text of exactly `most` code points gets no "...".
        if (shown == most) return out + "...";
        const std::size_t start = pos;
        const char32_t code = decodeNext(text, pos);
        const std::string_view bytes = text.substr(start, pos - start);
        // decodeNext answers U+FFFD both for a bad sequence and for a genuine U+FFFD in the text;
        // only the latter has the bytes EF BF BD, and it is shown as it is.
        const bool invalid = code == kReplacement && bytes != "\xEF\xBF\xBD";
        if (invalid || code < 0x20 || (code >= 0x7F && code < 0xA0)) {
            // Every byte of the code point is escaped: U+0085, stored as C2 85, comes out as
            // \xC2\x85.
            for (const char byte : bytes) {
                const auto b = static_cast<unsigned char>(byte);
                out += {'\\', 'x', kHex[b >> 4], kHex[b & 15]};
            }
        } else {
            out += bytes;
        }
        ++shown;
    }
    return out;
}

}  // namespace runtime::utf8
