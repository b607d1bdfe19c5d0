#pragma once
// Textures made from a few numbers instead of image files, all tiling seamlessly:
//   {recipe: wood,    color, color2, planks: 4, seed}   planks with grain and rings
//   {recipe: plaster, color, color2, scale: 8, seed}    soft blotches and hairline cracks
//   {recipe: tiles,   color, color2 (grout), count: 4, grout: 0.04, seed}
//   {recipe: rust,    color (metal), color2 (rust), scale: 6, seed}
//   {recipe: noise,   color, color2, scale: 8, seed}    two colours mixed by fractal noise
// Every recipe also takes size (pixels, a power of two from 16 to 1024; 256 unless told).
#include <string>

#include "engine/core/Image.h"
#include "engine/core/Value.h"

namespace engine::TextureRecipes {

std::string Check(const Value& recipe);  // empty when it can be made
ImagePtr Generate(const Value& recipe);  // throws DataError for a bad recipe

}  // namespace engine::TextureRecipes
