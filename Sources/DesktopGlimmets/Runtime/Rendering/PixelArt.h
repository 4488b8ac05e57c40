#pragma once

#include "PixelArtBitmap.h"
#include "PixelArtDecode.h"
#include "PixelArtDrawing.h"
#include "PixelArtGeometry.h"
#include "PixelArtImage.h"

#include <QSizeF>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The pixel-art loader as creature views use it: frames by stem from the process's store (see
// PixelArtStore), their measurements (PixelArtGeometry.h) and drawing (PixelArtDrawing.h).
namespace glimmets::PixelArt {

// Never blocks: a frame that is not ready yields nothing now and is decoded in the background.
PixelArtImageRef readyImage(const std::string& stem);
PixelArtImageRef readyCellImage(const std::string& stem, int columns, int rows, int frame);
// Block on a decode when needed (sizing, layout, tools).
PixelArtImageRef image(const std::string& stem);
PixelArtImageRef cellImage(const std::string& stem, int columns, int rows, int frame);

void preload(const std::vector<std::string>& stems);
void preloadInBackground(std::span<const std::string> stems, bool urgent);
void preloadCellsInBackground(const std::string& stem, int columns, int rows, bool urgent);
void preloadProgressively(const std::vector<std::string>& stems);

// The shared layout of frames named by stem, fetched with the blocking lookup.
std::optional<SharedBodyLayout> sharedBodyLayout(const std::vector<std::string>& stems, std::uint8_t minimumAlpha);

// The design canvas of a creature: the size of the first of its poses that has a file and decodes
// (blocking), else the fallback, else 104 × 80.
QSizeF firstPoseCanvas(const std::vector<std::string>& stems, std::optional<QSizeF> fallback);
// Whether every stem has a file; nothing is decoded.
bool hasImages(std::initializer_list<std::string> stems);
bool hasImages(std::span<const std::string> stems);

}  // namespace glimmets::PixelArt
