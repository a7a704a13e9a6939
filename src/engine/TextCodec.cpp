/*
 * Turns bytes into base64 text and back, and computes a table-driven checksum. Encoding takes
 * three bytes at a time and decoding four characters at a time, both through one 24-bit group and
 * the same alphabet, so a character's position is its value in either direction. The checksum
 * shares nothing with them but the byte view it reads.
 */
#include "engine/TextCodec.h"

#include <array>

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of a base64 character, or -1.
int Sextet(char c) {
    const auto at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Entry n is what eight shift steps make of the byte n, so Crc32 can take a whole byte per lookup.
// It is built at compile time, so no start-up order matters.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr auto kCrcTable = MakeCrcTable();

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // The cast matters where char is signed: a byte from 0x80 up would otherwise extend its
        // sign over the rest of the group. "Hi" gives 0x486900, whose sextets 18, 6 and 36 become
        // "SGk", then "=".
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1) group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (left > 2) group |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text, std::size_t* badAt) {
    auto fail = [badAt](std::size_t at) -> std::optional<std::string> {
        if (badAt) *badAt = at;
        return std::nullopt;
    };
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        if (i + 4 > text.size()) return fail(text.size());
        const bool last = i + 4 == text.size();
        // "=" pads only the last group, in its third and fourth places, and only "=" follows it.
        const int padding = !last ? 0 : text[i + 2] == '=' ? 2 : text[i + 3] == '=' ? 1 : 0;
        if (padding == 2 && text[i + 3] != '=') return fail(i + 3);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const bool pad = static_cast<int>(k) >= 4 - padding;
            const int value = pad ? 0 : Sextet(text[i + k]);
            if (value < 0) return fail(i + k);
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        out += static_cast<char>((group >> 16) & 0xFF);
        if (padding < 2) out += static_cast<char>((group >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(group & 0xFF);
    }
    return out;
}

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    // The low byte of the state picks the entry; the remaining 24 bits move down. Empty input
    // returns 0, as the two inversions cancel.
    for (char ch : bytes) c = kCrcTable[(c ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace engine
