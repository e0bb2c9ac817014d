#pragma once
// What a large opaque polygon hides of the frame drawn before it. The game screen draws its
// layers back to front, and where the drink fills the glass the background under it is drawn
// for nothing: on a phone's GPU those pixels cost fill rate, on the CPU they cost as much as
// the drink's own. A frame that is noted before it is drawn (through the renderer, or in
// bands on the CPU) cuts what it has noted by each such polygon as it comes, into the convex
// pieces that still show.
//
// A piece reaches kMargin pixels into the hiding polygon, so the pixels along its edge are
// drawn by both as they were before, whatever the rounding: the picture comes out as it does
// uncut. Splitting keeps the corners the pieces share identical in each, so pieces that meet
// leave no pixel between them.
//
// One occluder is kept and taken anew for each hiding polygon: it allocates nothing once its
// buffers and its callers' have grown.
#include <cstddef>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace render {

class Occluder {
 public:
  static constexpr float kMargin = 1.f;  // pixels the pieces reach into the hiding polygon
  static constexpr int kMostCorners = 32;

  // Whether a polygon that hides what is behind it is worth cutting by: it covers at least an
  // eighth of the output (smaller ones would cost more to cut by than they save).
  static bool Worth(const RenderVertex* polygon, int count, PixelSize output);

  // Takes the convex polygon's edges, each moved in by kMargin, to cut by from now on. False
  // (and it cuts nothing) for one of more than kMostCorners corners, or of no area.
  bool Take(const RenderVertex* polygon, int count);

  enum class Cut {
    Untouched,  // the polygon lies outside: draw it as it is
    Hidden,     // it lies wholly inside: draw nothing of it
    Pieces,     // draw the pieces instead
  };
  // Cuts the convex `polygon` by this occluder: for Cut::Pieces, the corners of its visible
  // pieces are appended to `pieceCorners` and their counts to `pieceCounts`.
  Cut CutAway(const RenderVertex* polygon, int count, std::vector<RenderVertex>& pieceCorners,
              std::vector<int>& pieceCounts);

  // Cuts a frame's noted drawings (records with `firstVertex` and `count` into `corners`), those
  // `cuttable` accepts: one that is cut gives way, where it stood, to its pieces, each a copy of
  // it with its own corners (appended to `corners`) that `asPiece` may adjust. Returns how many
  // drawings it cut.
  template <typename Drawing, typename Cuttable, typename AsPiece>
  int CutNoted(std::vector<Drawing>& drawings, std::vector<RenderVertex>& corners, Cuttable cuttable, AsPiece asPiece);

 private:
  struct Edge {
    double nx = 0, ny = 0, offset = 0;  // a point p is inside when nx * p.x + ny * p.y >= offset
    double Side(Vector2 p) const { return nx * p.x + ny * p.y - offset; }
  };

  // Splits `from` along the edge into its inside part (`inside`) and the rest (`outside`).
  static void Split(const std::vector<RenderVertex>& from, const Edge& edge, std::vector<RenderVertex>& inside,
                    std::vector<RenderVertex>& outside);

  Edge edges_[kMostCorners];
  int count_ = 0;
  float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;  // the bounds, margin included
  std::vector<RenderVertex> rest_, inside_, outside_;
  std::vector<RenderVertex> pieceCorners_;  // CutNoted's pieces of one drawing
  std::vector<int> pieceCounts_;
};

template <typename Drawing, typename Cuttable, typename AsPiece>
int Occluder::CutNoted(std::vector<Drawing>& drawings, std::vector<RenderVertex>& corners, Cuttable cuttable,
                       AsPiece asPiece) {
  int cutDrawings = 0;
  for (std::size_t i = 0; i < drawings.size();) {
    const Drawing drawing = drawings[i];
    pieceCorners_.clear();
    pieceCounts_.clear();
    if (!cuttable(drawing) ||
        CutAway(corners.data() + drawing.firstVertex, drawing.count, pieceCorners_, pieceCounts_) == Cut::Untouched) {
      ++i;
      continue;
    }
    ++cutDrawings;
    drawings.erase(drawings.begin() + static_cast<std::ptrdiff_t>(i));
    int first = static_cast<int>(corners.size());
    corners.insert(corners.end(), pieceCorners_.begin(), pieceCorners_.end());
    for (const int count : pieceCounts_) {
      Drawing piece = drawing;
      piece.firstVertex = first;
      piece.count = count;
      asPiece(piece);
      first += count;
      drawings.insert(drawings.begin() + static_cast<std::ptrdiff_t>(i++), piece);
    }
  }
  return cutDrawings;
}

}  // namespace render
