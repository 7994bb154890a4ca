#include "menu/Typetext.h"

#include "engine/GameObject.h"
#include "engine/MissingReference.h"
#include "menu/TextUnits.h"

namespace menu {

ENGINE_REFLECT(Typetext) {
    r.field("letterPause", &Typetext::letterPause)
        .field("message", &Typetext::message)
        .field("textComp", &Typetext::textComp);
}

void Typetext::OnEnable() {
    textComp = gameObject().GetComponentShared<engine::Text>();
    if (!textComp) throw engine::MissingReference("textComp");
    message = textComp->text;
    textComp->text.clear();
    StartCoroutine(TYPING());
}

engine::Routine Typetext::TYPING() {
    // The label is read again for every unit, so text others set meanwhile stays in front.
    for (char16_t unit : text_units::decode(message)) {
        std::u16string shown = text_units::decode(textComp->text);
        shown += unit;
        textComp->text = text_units::encode(shown);
        co_await engine::WaitForSeconds{letterPause};
    }
}

}  // namespace menu
