// SPDX-License-Identifier: MIT
#include "display_detail.h"

#include <QSize>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pixmap.h"
#include "png_loader.h"

namespace {

struct Detail {
  std::string Url;
  int Scale = 1;
  bool Loaded = false;
  QImage Premultiplied;                          // at Scale times the image's size
  std::vector<std::pair<QSize, QImage>> Scaled;  // for other ratios, by device size
};

std::unordered_map<const Pixmap*, Detail> Details;

const QImage NoDetail;

}  // namespace

void PairDetail(const Pixmap* image, std::string url, int scale) {
  if (image == nullptr) return;
  Details[image] = Detail{std::move(url), scale, false, {}, {}};
}

void ForgetDetails() { Details.clear(); }

const QImage& DetailAt(const Pixmap* image, qreal ratio) {
  const auto found = Details.find(image);
  if (found == Details.end()) return NoDetail;
  Detail& detail = found->second;
  if (!detail.Loaded) {
    detail.Loaded = true;
    const std::unique_ptr<Pixmap> loaded = LoadPngImage(detail.Url);
    // A detail that is not the image at its scale would draw another picture: it is not used.
    if (loaded != nullptr && loaded->Width == image->Width * detail.Scale && loaded->Height == image->Height * detail.Scale)
      detail.Premultiplied = PremultipliedCopy(*loaded);
  }
  if (detail.Premultiplied.isNull()) return NoDetail;

  const QSize device(qRound(image->Width * ratio), qRound(image->Height * ratio));
  if (device == detail.Premultiplied.size()) return detail.Premultiplied;
  for (const auto& [size, scaled] : detail.Scaled)
    if (size == device) return scaled;
  // Scaling premultiplied pixels keeps the colours of transparent ones out of the blend.
  detail.Scaled.emplace_back(device, detail.Premultiplied.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return detail.Scaled.back().second;
}

QImage PremultipliedCopy(const Pixmap& image) {
  QImage display(image.Width, image.Height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.Height; ++y) {
    const std::uint8_t* source = image.Bytes.data() + static_cast<std::size_t>(y) * image.BytesPerRow;
    auto* target = reinterpret_cast<QRgb*>(display.scanLine(y));
    for (int x = 0; x < image.Width; ++x, source += 4) {
      const unsigned alpha = source[3];
      // Opaque and fully transparent pixels, most of every image, give the formula's result
      // without its arithmetic: c * 255 / 255 is c, and c * 0 / 255 is 0.
      if (alpha == 255) target[x] = qRgb(source[0], source[1], source[2]);
      else if (alpha == 0) target[x] = 0;
      else target[x] = qRgba(source[0] * alpha / 255, source[1] * alpha / 255, source[2] * alpha / 255, static_cast<int>(alpha));
    }
  }
  return display;
}
