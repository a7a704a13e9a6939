#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace platform {

// Looks at a scene the way a player would, from rendered pixels: for every drawn text it finds
// the pixels its glyphs cover and reports
//  - glyphs outside the rectangle of the image the text sits on (a title past its panel, a label
//    past its button), or touching the edge of the screen or of a clipping viewport (cut off);
//  - contrast under kMinContrast between the glyphs' colour and what is drawn behind them;
//  - glyphs over a button that is not the text's own (a label covering a button);
//  - a text drawn on more than one line although its layout does not let it wrap (an amount
//    broken as "1.72" over "K"), or one drawn smaller to fit below kMinShrunkPixels;
//  - glyphs over the glyphs of another label ("BOSS" over a bar's numbers).
// Texts hidden under a later drawn shade (the backdrop of an open overlay, a lock) are skipped:
// they are not meant to be read.
struct ReadabilityProblem {
    std::string text;     // the object path of the label
    std::string problem;  // one line
};

class ReadabilityCheck {
public:
    static constexpr double kMinContrast = 4.5;
    // The share of glyph pixels allowed below kMinContrast: the anti-aliased rims of the glyphs
    // and a few pixels of a neighbouring outline.
    static constexpr double kLowContrastShare = 0.05;

    ReadabilityCheck(std::filesystem::path spriteDir, int width, int height);
    [[nodiscard]] std::vector<ReadabilityProblem> Check(engine::Scene& scene) const;
    // Every disabled button on screen drawn once as it is and once enabled: the two must differ
    // by a clear margin (kMinDisabledShift, the mean change of a pixel over the button in levels
    // of 0..255 per channel, or the colour gone: kMaxDisabledChroma of the enabled colourfulness).
    [[nodiscard]] std::vector<ReadabilityProblem> CheckDisabledButtons(engine::Scene& scene) const;

    static constexpr double kMinDisabledShift = 40;
    static constexpr double kMaxDisabledChroma = 0.5;
    // Glyph pixels two labels may share before one counts as drawn over the other.
    static constexpr std::size_t kOverlapPixels = 6;
    // A text drawn smaller to fit its one line stays at least this tall in pixels (its font size).
    static constexpr double kMinShrunkPixels = 6;
    // A one-line text's glyphs stay within this many pixel font sizes, ascender to descender.
    static constexpr double kOneLineHeight = 1.5;

    // The contrast ratio of two sRGB colours (1 to 21).
    [[nodiscard]] static double Contrast(const unsigned char* a, const unsigned char* b);

private:
    std::filesystem::path spriteDir_;
    int width_, height_;
};

}  // namespace platform
