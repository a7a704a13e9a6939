#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace brontavo::test {

// A case of a parameterised test that says what it checks.
template <class T>
concept NamedCase = requires(const T& c) {
    { c.name } -> std::convertible_to<std::string_view>;
};

// Names each case by its `name` written as one word ("one below the price" ->
// "OneBelowThePrice"), so CTest lists "PortMap/PurchaseButtonTable.X/OneBelowThePrice".
struct CaseName {
    template <NamedCase P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        std::string out;
        bool wordStart = true;
        for (char c : std::string_view(info.param.name)) {
            const auto u = static_cast<unsigned char>(c);
            if (!std::isalnum(u)) {
                wordStart = true;
                continue;
            }
            out += wordStart ? static_cast<char>(std::toupper(u)) : c;
            wordStart = false;
        }
        return out.empty() ? "Case" + std::to_string(info.index) : out;
    }
};

// A failing case prints as its name instead of its bytes. A test file brings it into the
// namespace of its cases with `using brontavo::test::operator<<;`.
template <NamedCase T>
std::ostream& operator<<(std::ostream& os, const T& c) {
    return os << c.name;
}

}  // namespace brontavo::test
