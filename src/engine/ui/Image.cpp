/*
 * Answers natural sizes through one lookup shared by all images: 100 by 100 until another is
 * installed, and again after null.
 */
#include "engine/ui/Image.h"

#include "engine/GameObject.h"

namespace engine {
namespace {
Vec2 defaultLookup(const std::string&) { return {100, 100}; }
Image::SizeLookup lookup = defaultLookup;
}  // namespace

void Image::InstallSizeLookup(SizeLookup l) { lookup = l ? l : defaultLookup; }

Vec2 Image::NaturalSize() const { return lookup(sprite); }

void Image::SetNativeSize() { gameObject().rect.sizeDelta = NaturalSize(); }

}  // namespace engine
