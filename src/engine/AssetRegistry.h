#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Asset.h"

namespace engine {

// Every authored asset of the run, by type and by name, in the order they were added.
class AssetRegistry {
public:
    template <class T, class... Args>
    T& Add(std::string name, Args&&... args) {
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        asset->SetName(name);
        T& ref = *asset;
        auto& bucket = byType_[typeid(T)];
        if (bucket.index.count(name)) throw std::invalid_argument("duplicate asset '" + name + "'");
        bucket.index[name] = asset.get();
        bucket.ordered.push_back(asset.get());
        owned_.push_back(std::move(asset));
        return ref;
    }

    template <class T>
    [[nodiscard]] T* Find(const std::string& name) const {
        auto it = byType_.find(typeid(T));
        if (it == byType_.end()) return nullptr;
        auto found = it->second.index.find(name);
        return found == it->second.index.end() ? nullptr : static_cast<T*>(found->second);
    }

    // Like Find, but a missing asset is an authoring error that names what was looked for.
    template <class T>
    [[nodiscard]] T& Get(const std::string& name) const {
        if (T* t = Find<T>(name)) return *t;
        throw std::out_of_range("no asset named '" + name + "'");
    }

    template <class T>
    [[nodiscard]] std::vector<T*> All() const {
        std::vector<T*> out;
        auto it = byType_.find(typeid(T));
        if (it == byType_.end()) return out;
        for (Asset* a : it->second.ordered) out.push_back(static_cast<T*>(a));
        return out;
    }

    // The registry of the running game (set by whoever builds the game).
    [[nodiscard]] static AssetRegistry& Current();
    static void Install(AssetRegistry* registry);

private:
    struct Bucket {
        std::map<std::string, Asset*> index;
        std::vector<Asset*> ordered;
    };
    std::map<std::type_index, Bucket> byType_;
    std::vector<std::unique_ptr<Asset>> owned_;
};

}  // namespace engine
