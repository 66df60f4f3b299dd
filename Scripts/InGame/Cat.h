// One hidden cat: its look, its round tap area, and the find when a tap ends on it.
#pragma once
#include "Engine/Object.h"
#include "Engine/Physics2D.h"
#include "Scripts/GameInfo/LevelInfo.h"

class Cat : public eng::Component {
public:
    CatInfo catInfo;
    eng::GameObject* uncaughtSprite = nullptr;
    eng::GameObject* caughtSprite = nullptr;
    eng::GameObject* caughtFX = nullptr;

    bool isCaught() const { return isCaught_; }
    virtual void SetupCat();
    float tapRadius() const { return cd ? cd->radius : 0; }

    // Half the diagonal of the found picture, enlarged for small cats.
    static float TapRadiusFor(float width, float height);

    // The found ring's last animation state: it ends as a small mark by the cat, this share of its size.
    static constexpr const char* kFoundMarkState = "Mark";
    static constexpr float kFoundMarkScale = 0.3f;

protected:
    void Start() override;
    void Update() override;
    virtual void CatchCat();
    // The find test shared by every kind of cat.
    bool TouchEndsOnMe() const;

    eng::CircleCollider2D* cd = nullptr;

private:
    void ComboCheck();
    bool isCaught_ = false;
};
