// Where the view is wider (or taller) than the level's picture, as in a wide desktop window, the
// screen around the picture shows a blurred, darkened copy of the scene instead of flat bars. The
// copy is made once per picture when first needed, a few kilobytes, and stretched over the view
// behind the picture.
#pragma once
#include <memory>

#include "Engine/Object.h"
#include "Engine/PictureBlur.h"
#include "Engine/SpriteRenderer.h"

class BlurredBackdrop : public eng::Component {
public:
    eng::SpriteRenderer* picture = nullptr;  // the level's background
    eng::BlurSettings blur;

    // Drawn this frame: the view reaches past the picture.
    bool isShown() const { return sr_ && sr_->enabled() && sr_->sprite; }

protected:
    void Awake() override;
    // After the camera has moved this frame.
    void LateUpdate() override;

private:
    void FollowPicture();
    eng::SpriteRenderer* sr_ = nullptr;
    std::weak_ptr<eng::Texture> madeFor_;  // the picture the copy was made from
    bool made_ = false;
};
