/*
 * Dresses a cat from its catInfo, which must be filled before SetupCat, and turns a tap into a
 * find. Each frame the tap judged by LevelManager is tested against the circle collider, and a hit
 * swaps the look, then reports to the level, the sound and the vibration. Once isCaught_ is set,
 * that test fails, so a cat counts once.
 */
#include "Scripts/InGame/Cat.h"

#include <cmath>
#include <optional>

#include "Engine/Animator.h"
#include "Engine/SpriteRenderer.h"
#include "Scripts/AudioManager.h"
#include "Scripts/GameManager.h"
#include "Scripts/InGame/LevelManager.h"

// Small pictures get a larger factor: 0.3 by 0.3 has a half diagonal of about 0.212, which times
// 1.3 gives about 0.276.
float Cat::TapRadiusFor(float width, float height) {
    float r = 0.5f * std::sqrt(width * width + height * height);
    if (r <= 0.2f) return r * 1.5f;
    if (r <= 0.35f) return r * 1.3f;
    if (r <= 0.5f) return r * 1.2f;
    return r;
}

void Cat::SetupCat() {
    if (uncaughtSprite)
        if (auto* sr = uncaughtSprite->GetComponent<eng::SpriteRenderer>()) sr->sprite = catInfo.uncaughtSprite;
    if (caughtSprite)
        if (auto* sr = caughtSprite->GetComponent<eng::SpriteRenderer>()) sr->sprite = catInfo.caughtSprite;
    gameObject().SetPosition(catInfo.position);
    gameObject().transform.localEulerAngles = catInfo.rotation;
    gameObject().transform.localScale = catInfo.scale;
    cd = GetComponent<eng::CircleCollider2D>();
    if (cd) {
        eng::Vec2 size = catInfo.caughtSprite ? catInfo.caughtSprite->size() : eng::Vec2{0, 0};
        // Without a found picture the size is zero, and so is the radius.
        cd->radius = TapRadiusFor(size.x, size.y);
        // The found ring circles the tap area, whatever the cat's size.
        if (caughtFX)
            if (auto* ring = caughtFX->GetComponent<eng::SpriteRenderer>(); ring && ring->sprite && ring->sprite->size().x > 0) {
                // The ring spans 2.2 radii, a tenth wider than the tap circle: radius 0.5 and a
                // ring sprite 2 wide give 0.55.
                float k = 2.2f * cd->radius / ring->sprite->size().x;
                caughtFX->transform.localScale = {k, k, 1};
                // The small mark it shrinks to sits on the picture's upper right corner, off the cat's
                // face but touching its outline: a point of the tap circle floats beside a long, flat cat.
                if (auto* anim = caughtFX->GetComponent<eng::Animator>())
                    for (eng::AnimationState& state : anim->states)
                        if (state.name == kFoundMarkState) {
                            const eng::Vec2 corner{0.36f * size.x, 0.36f * size.y};
                            // The offset stays at zero up to key 0.4, then moves to the corner by
                            // key 1.
                            state.offset = {{0, {0, 0}}, {0.4f, {0, 0}}, {1, corner}};
                        }
            }
    }
}

void Cat::Start() {
    isCaught_ = false;
    if (uncaughtSprite) uncaughtSprite->SetActive(true);
    // Keeps the collider SetupCat already found and sized.
    if (!cd) cd = GetComponent<eng::CircleCollider2D>();
}

bool Cat::TouchEndsOnMe() const {
    LevelManager* level = LevelManager::instance();
    if (isCaught_ || !level || !cd) return false;
    std::optional<eng::Vec2> tap = level->JudgeTap();
    return tap && cd->OverlapPoint(*tap);
}

void Cat::Update() {
    if (TouchEndsOnMe()) CatchCat();
}

void Cat::CatchCat() {
    LevelManager* level = LevelManager::instance();
    if (!level) return;
    // Nothing is found behind an open panel.
    for (eng::GameObject* panel : {level->pausePanel, level->successPanel, level->failurePanel})
        if (panel && panel->activeSelf()) return;
    // Set only past the panel check, so a cat tapped behind a panel can still be found later.
    isCaught_ = true;
    if (uncaughtSprite) uncaughtSprite->SetActive(false);
    if (caughtSprite) caughtSprite->SetActive(true);
    if (caughtFX) caughtFX->SetActive(true);
    level->IncreaseFoundCatAmount(1);
    ComboCheck();
    if (auto* audio = AudioManager::instance()) audio->RandomlyPlayCatMeow_CorrectClick();
    if (auto* gm = GameManager::instance()) gm->Vibration(50);
}

void Cat::ComboCheck() {
    if (LevelManager* level = LevelManager::instance()) level->ComboAfterFind(gameObject().position());
}
