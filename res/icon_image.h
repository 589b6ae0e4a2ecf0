#pragma once

#include <cstddef>
#include <cstdint>

// One image of an icon group as data: 16 colours, one character a pixel. The
// characters '0' to '9' and 'a' to 'f' index kIconPalette; '.' is transparent.
struct IconImage {
  int width;
  int height;
  const char* const* rows;  // height rows of width characters
};

struct IconGroup {
  int id;
  const IconImage* images;
  std::size_t imageCount;
};

// The standard 16-colour palette, as 0xRRGGBB.
constexpr std::uint32_t kIconPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// The icon group of that id, or nullptr.
const IconGroup* FindIconGroup(int id);
