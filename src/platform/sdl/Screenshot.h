#pragma once
#include <filesystem>

namespace engine {
class Scene;
}

namespace platform {

// Renders a scene with the window's Renderer onto an offscreen surface (a software renderer, no
// window or display needed) and writes it as a PNG.
class Screenshot {
public:
    explicit Screenshot(std::filesystem::path spriteDir, int width = 1080, int height = 1920);
    // Throws std::runtime_error naming the file when it cannot be written.
    void Save(const engine::Scene& scene, const std::filesystem::path& file) const;

private:
    std::filesystem::path spriteDir_;
    int width_, height_;
};

}  // namespace platform
