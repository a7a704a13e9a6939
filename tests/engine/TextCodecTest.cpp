/*
 * Checks Base64 encoding and decoding in both directions, the position reported for malformed
 * Base64 text, and CRC-32 against known check values, mostly through tables whose rows become
 * separately named test cases.
 */
#include "engine/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

#include "../CaseName.h"

namespace {

struct Base64Case {
    const char* name;
    // A std::string, not a char pointer, because one row contains a zero byte, which would end a C
    // string early.
    std::string bytes;
    const char* text;
};

// RFC 4648's vectors, and bytes that need all eight bits.
const Base64Case kBase64[] = {
    {"empty", "", ""},
    {"one", "f", "Zg=="},
    {"two", "fo", "Zm8="},
    {"three", "foo", "Zm9v"},
    {"four", "foob", "Zm9vYg=="},
    {"five", "fooba", "Zm9vYmE="},
    {"six", "foobar", "Zm9vYmFy"},
    {"high_bits", std::string("\xff\xfe\x00\x80", 4), "//4AgA=="},
};

class Base64Test : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64Test, EncodesAndDecodesTheVectors) {
    EXPECT_EQ(engine::Base64Encode(GetParam().bytes), GetParam().text);
    EXPECT_EQ(engine::Base64Decode(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Vectors, Base64Test, ::testing::ValuesIn(kBase64), brontavo::test::CaseName{});

struct BadBase64 {
    const char* name;
    const char* text;
    std::size_t badAt;
};

// badAt is a zero-based offset. Text that stops too soon reports its length, 6 for "Zm9vYm".
// Padding in the middle reports the first '=', while a letter after a padding sign is itself
// reported, at 3 in "Zm=v".
const BadBase64 kBad[] = {
    {"cut_short", "Zm9vYm", 6},
    {"foreign_character", "Zm9*YmFy", 3},
    {"padding_inside", "Zg==Zm8=", 2},
    {"padding_then_letter", "Zm=v", 3},
    {"line_break", "Zm9v\nYmFy", 4},
};

class Base64RefusalTest : public ::testing::TestWithParam<BadBase64> {};

TEST_P(Base64RefusalTest, SaysWhereTheTextGoesWrong) {
    // Starts at a value that no row expects, so a decoder that fails without setting the position
    // is caught.
    std::size_t badAt = 999;
    EXPECT_EQ(engine::Base64Decode(GetParam().text, &badAt), std::nullopt);
    EXPECT_EQ(badAt, GetParam().badAt);
}

INSTANTIATE_TEST_SUITE_P(Texts, Base64RefusalTest, ::testing::ValuesIn(kBad), brontavo::test::CaseName{});

TEST(Crc32, MatchesTheStandardCheckValues) {
    EXPECT_EQ(engine::Crc32(""), 0u);
    EXPECT_EQ(engine::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(engine::Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

}  // namespace
