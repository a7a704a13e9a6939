/*
 * Reads typed fields from a json object and turns each mismatch into an AssetError that carries
 * the file and the field's path. A getter looks the field up with Find or Require, then passes the
 * value through As to one of the converters above, which know the expected type but not where the
 * value came from. Nested readers share the file name and extend prefix_, so a message shows the
 * whole path. They point into the same json as their parent, which must therefore outlive them
 * all.
 */
#include "engine/AssetReader.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

using nlohmann::json;

// A field's value that does not fit; the reader adds the file and the field.
class WrongValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Short enough for one error line even when the field holds a whole object.
std::string Describe(const json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    // dump keeps the quotes of a string, so a message tells "5" from 5.
    return value.dump();
}

// A number written as 3.0 is stored as floating point and is refused here, even though its value
// is whole.
int ToInt(const json& value) {
    if (!value.is_number_integer())
        throw WrongValue(fmt::format("expected an int, found {}", Describe(value)));
    // The two storage kinds are compared in their own 64-bit type. Read as signed,
    // 18446744073709551615 would turn into -1 and pass; read as unsigned, it is above 2147483647
    // and throws.
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                   : value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                         value.get<std::int64_t>() > std::numeric_limits<int>::max())
        throw WrongValue(fmt::format("{} does not fit an int", value.dump()));
    return value.get<int>();
}

// Whole numbers are accepted as well, so an author may write 2 for 2.0.
double ToDouble(const json& value) {
    if (!value.is_number()) throw WrongValue(fmt::format("expected a number, found {}", Describe(value)));
    return value.get<double>();
}

float ToFloat(const json& value) {
    const double wide = ToDouble(value);
    // Tested while still a double, because converting a value outside float's range is undefined.
    // 1e39 throws, as the float limit is about 3.4e38.
    if (std::abs(wide) > std::numeric_limits<float>::max())
        throw WrongValue(fmt::format("{} does not fit a float", value.dump()));
    return static_cast<float>(wide);
}

std::string ToString(const json& value) {
    if (!value.is_string()) throw WrongValue(fmt::format("expected a string, found {}", Describe(value)));
    return value.get<std::string>();
}

bool ToBool(const json& value) {
    if (!value.is_boolean())
        throw WrongValue(fmt::format("expected true or false, found {}", Describe(value)));
    return value.get<bool>();
}

}  // namespace

AssetReader::AssetReader(const nlohmann::json& data, std::string file)
    : AssetReader(data, std::move(file), {}) {}

AssetReader::AssetReader(const AssetFile& asset) : AssetReader(asset.data, asset.file.string()) {}

AssetReader::AssetReader(const nlohmann::json& data, std::string file, std::string prefix)
    : data_(&data), file_(std::move(file)), prefix_(std::move(prefix)) {
    // Field lookups rely on data being an object. An empty prefix marks the top level, where there
    // is no field name to report; a nested value goes through Fail with an empty field, which
    // names the value itself.
    if (!data.is_object()) {
        if (prefix_.empty())
            throw AssetError(
                fmt::format("{}: expected an object at the top level, found {}", file_, Describe(data)));
        Fail({}, fmt::format("expected an object, found {}", Describe(data)));
    }
}

int AssetReader::Int(std::string_view field) const {
    return As<int>(field, Require(field), ToInt);
}
float AssetReader::Float(std::string_view field) const {
    return As<float>(field, Require(field), ToFloat);
}
double AssetReader::Double(std::string_view field) const {
    return As<double>(field, Require(field), ToDouble);
}
std::string AssetReader::String(std::string_view field) const {
    return As<std::string>(field, Require(field), ToString);
}
bool AssetReader::Bool(std::string_view field) const {
    return As<bool>(field, Require(field), ToBool);
}

// Only an absent field gives the fallback. An explicit null counts as present, so it reaches the
// converter and throws, here and in the other optional getters.
int AssetReader::Int(std::string_view field, int fallback) const {
    const json* value = Find(field);
    return value ? As<int>(field, *value, ToInt) : fallback;
}
float AssetReader::Float(std::string_view field, float fallback) const {
    const json* value = Find(field);
    return value ? As<float>(field, *value, ToFloat) : fallback;
}
double AssetReader::Double(std::string_view field, double fallback) const {
    const json* value = Find(field);
    return value ? As<double>(field, *value, ToDouble) : fallback;
}
std::string AssetReader::String(std::string_view field, std::string fallback) const {
    const json* value = Find(field);
    return value ? As<std::string>(field, *value, ToString) : std::move(fallback);
}
bool AssetReader::Bool(std::string_view field, bool fallback) const {
    const json* value = Find(field);
    return value ? As<bool>(field, *value, ToBool) : fallback;
}

bool AssetReader::Has(std::string_view field) const {
    return Find(field) != nullptr;
}

// The trailing dot lets Fail append the field directly: Child("reward") followed by a bad "amount"
// reports "reward.amount".
AssetReader AssetReader::Child(std::string_view field) const {
    return AssetReader(Require(field), file_, prefix_ + std::string(field) + ".");
}

// An entry that is not an object throws while its reader is constructed, so one bad entry fails
// the whole list.
std::vector<AssetReader> AssetReader::Items(std::string_view field) const {
    const json& list = Require(field);
    if (!list.is_array()) Fail(field, fmt::format("expected a list, found {}", Describe(list)));
    std::vector<AssetReader> items;
    for (std::size_t i = 0; i < list.size(); ++i)
        items.push_back(AssetReader(list[i], file_, fmt::format("{}{}[{}].", prefix_, field, i)));
    return items;
}

std::vector<std::string> AssetReader::Strings(std::string_view field) const {
    const json& list = Require(field);
    if (!list.is_array()) Fail(field, fmt::format("expected a list, found {}", Describe(list)));
    std::vector<std::string> strings;
    for (std::size_t i = 0; i < list.size(); ++i)
        strings.push_back(As<std::string>(fmt::format("{}[{}]", field, i), list[i], ToString));
    return strings;
}

const nlohmann::json* AssetReader::Find(std::string_view field) const {
    const auto found = data_->find(field);
    return found == data_->end() ? nullptr : &*found;
}

// Fail does not return, so the pointer is set whenever it is dereferenced.
const nlohmann::json& AssetReader::Require(std::string_view field) const {
    const json* value = Find(field);
    if (value == nullptr) Fail(field, "missing");
    return *value;
}

// Converters throw WrongValue without a location, and the catch adds it. Being private and used
// only in this source file, the template can be defined here rather than in the header.
template <typename T, typename Convert>
T AssetReader::As(std::string_view field, const nlohmann::json& value, Convert convert) const {
    try {
        return convert(value);
    } catch (const WrongValue& problem) {
        Fail(field, problem.what());
    }
}

void AssetReader::Fail(std::string_view field, std::string_view problem) const {
    std::string name = prefix_ + std::string(field);
    if (field.empty() && !name.empty()) name.pop_back();  // the object itself: "reward", not "reward."
    throw AssetError(fmt::format("{}: field '{}': {}", file_, name, problem));
}

}  // namespace engine
