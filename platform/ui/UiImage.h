#pragma once

#include "platform/render/DrawList2D.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace maskfire {

enum class ImageType : int32_t { Simple = 0, Filled = 1 };
enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// Where a fill starts: Horizontal Left/Right, Vertical Bottom/Top, Radial360 Bottom/Right/Top/Left.
enum class FillOrigin : int32_t { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// A sprite (or a plain colour without one) stretched over its rectangle, optionally filled
// partly: horizontally, vertically or radially around the centre.
class UiImage : public Graphic {
public:
    UiImage() = default;
    UiImage(const UiImage&) = default;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    const Texture2D* Sprite = nullptr;
    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    FillOrigin Origin = FillOrigin::Left;
    bool FillClockwise = true;

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // Readable: the sprite's pixels are in memory (hit tests on transparent pixels need them).
    bool IsReadable() const { return Sprite && !Sprite->Pixels.Empty(); }

    void Draw(DrawList2D& list, const RectGeometry& geometry, float alpha) const override;

private:
    void DrawRadial(DrawList2D& list, const RectGeometry& geometry, glm::vec4 color) const;

    float _fillAmount = 1.0f;
};

} // namespace maskfire
