#include "icon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <map>

#include "icon_image.h"

namespace {

int PaletteIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

QImage ToImage(const IconImage& data) {
  QImage image(data.width, data.height, QImage::Format_ARGB32);
  for (int y = 0; y < data.height; ++y) {
    const char* row = data.rows[y];
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < data.width; ++x) {
      const int index = PaletteIndex(row[x]);
      line[x] = index < 0 ? qRgba(0, 0, 0, 0) : (0xFF000000u | kIconPalette[index]);
    }
  }
  return image;
}

}  // namespace

IconHandle LoadIconResource(int id) {
  // Handles stay valid for the process's life, as the windows keep them.
  static std::map<int, QIcon> loaded;
  if (auto it = loaded.find(id); it != loaded.end()) return &it->second;
  const IconGroup* group = FindIconGroup(id);
  if (!group) return nullptr;
  QIcon icon;
  const IconImage* largest = nullptr;
  for (std::size_t i = 0; i < group->imageCount; ++i) {
    const IconImage& image = group->images[i];
    icon.addPixmap(QPixmap::fromImage(ToImage(image)));
    if (!largest || image.width > largest->width) largest = &image;
  }
  // A scaled screen asks for more than the largest image: that image doubled
  // pixel for pixel keeps the 16-colour drawing sharp there.
  if (largest) {
    icon.addPixmap(QPixmap::fromImage(ToImage(*largest).scaled(
        largest->width * 2, largest->height * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
  }
  return &loaded.emplace(id, icon).first->second;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    default:
      return 0;
  }
}
