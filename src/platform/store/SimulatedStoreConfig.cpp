/*
 * Turns the store's settings into checked values: a JSON product list into StoreProduct records,
 * and an outcome word into its enum value. Loading checks from the outside in, first the file,
 * then the syntax, the list, each entry and its fields. The first fault throws, so a caller gets
 * the whole list or nothing.
 */
#include "platform/store/SimulatedStoreConfig.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform {
namespace {

std::string Field(const nlohmann::json& entry, const char* name, std::size_t index, const std::string& file) {
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_string() || it->get<std::string>().empty())
        throw std::runtime_error(fmt::format("{}: products[{}].{}: expected a text", file, index, name));
    return it->get<std::string>();
}

void CheckPrice(const std::string& price, std::size_t index, const std::string& file) {
    // Without a dot both searches return npos and agree, so "5" passes like "4.99"; "1.2.3" gives
    // positions 1 and 3 and fails, as do ".99" and "5.".
    const bool digitsAndDot = !price.empty() && price.find_first_not_of("0123456789.") == std::string::npos &&
                              price.find('.') == price.rfind('.') && price.front() != '.' &&
                              price.back() != '.';
    if (!digitsAndDot)
        throw std::runtime_error(fmt::format(
            "{}: products[{}].price: expected a decimal number with a dot, not '{}'", file, index, price));
}

}  // namespace

std::vector<engine::StoreProduct> LoadStoreProducts(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::ifstream in(file);
    if (!in) throw std::runtime_error(name + ": cannot read the store's products");
    // With exceptions off, a syntax error yields a discarded value, so the error thrown below can
    // name the file.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) throw std::runtime_error(name + ": not valid JSON");
    // On a document that is no object find returns end(), so a bare array ends in this error too.
    auto list = doc.find("products");
    if (list == doc.end() || !list->is_array())
        throw std::runtime_error(name + ": products: expected a list");
    std::vector<engine::StoreProduct> products;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        // Checked before Field, which would blame a missing appId instead.
        if (!entry.is_object())
            throw std::runtime_error(fmt::format("{}: products[{}]: expected an object", name, i));
        engine::StoreProduct p{Field(entry, "appId", i, name), Field(entry, "storeId", i, name),
                               Field(entry, "price", i, name), Field(entry, "currencyCode", i, name), ""};
        CheckPrice(p.price, i, name);
        // The store's sheet names what is bought; a product without a title shows its identifier.
        if (auto title = entry.find("title"); title != entry.end() && title->is_string()) p.title = *title;
        products.push_back(std::move(p));
    }
    return products;
}

// Matches one whole word, case included; a comma-separated list must be split before it gets here.
PurchaseOutcome ParsePurchaseOutcome(const std::string& text) {
    if (text == "succeed") return PurchaseOutcome::Succeed;
    if (text == "fail") return PurchaseOutcome::Fail;
    if (text == "cancel") return PurchaseOutcome::Cancel;
    if (text == "twice") return PurchaseOutcome::DeliverTwice;
    if (text == "finish-lost") return PurchaseOutcome::FinishLost;
    throw std::invalid_argument(
        "--purchase expects succeed, fail, cancel, twice or finish-lost (comma-separated), got '" + text +
        "'");
}

}  // namespace platform
