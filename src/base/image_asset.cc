// ImageAsset: a named image owned by the asset registry.
#include "base/image_asset.h"

#include <utility>

ImageAsset::ImageAsset(const std::string& name, std::unique_ptr<Image<unsigned char>> image)
    : Asset(name), image_(std::move(image)) {}

// The image's own destructor hands its pixel block back to base::free.
ImageAsset::~ImageAsset() = default;

const std::string& ImageAsset::static_type_identifier() {
  static const std::string kIdentifier("image");
  return kIdentifier;
}
