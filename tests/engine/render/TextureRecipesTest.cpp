#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Value.h"
#include "engine/render/TextureRecipes.h"

namespace {

// How far apart, on average over the image, the pixels at x and x2 of each row are (rows and
// columns swapped when `across`).
double Step(const engine::Image& image, int x, int x2, bool across) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y) {
        const int a = across ? (x * image.width + y) : (y * image.width + x);
        const int b = across ? (x2 * image.width + y) : (y * image.width + x2);
        for (int c = 0; c < 3; ++c)
            sum += std::abs(int(image.rgba[size_t(a) * 4 + c]) - int(image.rgba[size_t(b) * 4 + c]));
    }
    return sum / image.height;
}

// A tiled texture shows no seam: from its last column to its first (and its last row to its
// first) it changes no more than between neighbours inside it. The noise lattices wrap at any
// period, a power of two or not.
TEST(TextureRecipesTest, EveryRecipeTilesWithoutASeam) {
    const char* recipes[] = {
        "{recipe: noise, scale: 8, seed: 5}",
        "{recipe: noise, scale: 3, seed: 5}",
        "{recipe: noise, scale: 12, seed: 9}",
        "{recipe: plaster, seed: 3}",
        "{recipe: plaster, scale: 5, seed: 3}",
        "{recipe: wood, planks: 3, seed: 4}",
        "{recipe: rust, seed: 2}",
        "{recipe: rust, scale: 7, seed: 2}",
    };
    for (const char* text : recipes) {
        SCOPED_TRACE(text);
        engine::ImagePtr image = engine::TextureRecipes::Generate(engine::ParseYamlText(text, "recipe"));
        const int n = image->width;
        for (bool across : {false, true}) {
            double inside = 0;
            for (int x = 0; x + 1 < n; ++x) inside += Step(*image, x, x + 1, across);
            inside /= n - 1;
            EXPECT_LE(Step(*image, n - 1, 0, across), 2.0 * inside + 1.0) << (across ? "rows" : "columns");
        }
    }
}

}  // namespace
