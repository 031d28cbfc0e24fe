// An asset that owns one decoded 8-bit image. No archive entry becomes one: only
// AssetManager::add with an image creates it, for embedding programs that want
// to share a picture by name.
#ifndef BASE_IMAGE_ASSET_H_
#define BASE_IMAGE_ASSET_H_

#include <memory>
#include <string>
#include <utility>

#include "base/asset.h"
#include "base/image.h"

class ImageAsset : public Asset {
 public:
  // Takes ownership of image (its pixel block is released with the image).
  ImageAsset(const std::string& name, std::unique_ptr<Image<unsigned char>> image);
  ~ImageAsset() override;

  AssetType type() const override { return kAssetTypeImage; }
  std::string type_identifier() const override { return static_type_identifier(); }
  // "image", one shared string.
  static const std::string& static_type_identifier();

  Image<unsigned char>* image() const { return image_.get(); }
  // Hands the image back (a registry that refused this asset returns it so).
  std::unique_ptr<Image<unsigned char>> release_image() { return std::move(image_); }

 private:
  std::unique_ptr<Image<unsigned char>> image_;
};

#endif  // BASE_IMAGE_ASSET_H_
