#pragma once
#include "engine/services/LocaleData.h"

namespace platform {

// ICU's locale data: its available locales in ICU's order, those with a region, each with the
// region's currency and that currency's symbol as the locale writes it.
class IcuLocaleData final : public engine::LocaleData {
public:
    [[nodiscard]] std::vector<engine::RegionCurrency> SpecificCultureRegions() const override;
};

}  // namespace platform
