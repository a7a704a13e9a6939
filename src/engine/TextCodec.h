#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Base64 (RFC 4648, "+/" alphabet, "=" padding) for carrying bytes as text a player can paste.
[[nodiscard]] std::string Base64Encode(std::string_view bytes);
// The bytes, or nothing when `text` is not whole base64 (a character outside the alphabet, a
// length that is no multiple of four, padding anywhere but at the end). `badAt` receives the
// offset of the first character that is wrong, or text.size() when the text is cut short.
[[nodiscard]] std::optional<std::string> Base64Decode(std::string_view text, std::size_t* badAt = nullptr);

// CRC-32 as zlib and PNG compute it (polynomial 0xEDB88320, reflected, inverted in and out).
[[nodiscard]] std::uint32_t Crc32(std::string_view bytes);

}  // namespace engine
