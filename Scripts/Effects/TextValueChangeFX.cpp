/*
 * Each frame eases a label's font size towards a normal or an enlarged goal, chosen by a flag that
 * a timed coroutine raises and lowers.
 */
#include "Scripts/Effects/TextValueChangeFX.h"

#include "Engine/Time.h"

void TextValueChangeFX::Start() {
    tmp = GetComponent<eng::Text>();
    if (tmp) tmp->fontSize = originalFontSize;
    isGoingBig_ = false;
}

void TextValueChangeFX::Update() {
    if (!tmp) return;
    float goal = isGoingBig_ ? targetFontSize : originalFontSize;
    // At speed 10, a 0.02 s frame covers a fifth of the gap: 32 moves to 33.2 on the way to 38.
    // The clamp stops long frames from overshooting.
    float t = eng::Clamp01(lerpSpeed * eng::Time::deltaTime());
    tmp->fontSize += (goal - tmp->fontSize) * t;
}

void TextValueChangeFX::GoBigForDuration(float _duration) { StartCoroutine(GoBig_Coroutine(_duration)); }

eng::Routine TextValueChangeFX::GoBig_Coroutine(float duration) {
    isGoingBig_ = true;
    co_await eng::WaitForSeconds{duration};
    // Overlapping calls: the earliest to finish ends the swelling.
    isGoingBig_ = false;
}
