#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"

namespace qm {

class Selectable;

// Something the interface draws in its object's rect: an image or a text.
class UiGraphic : public Component {
public:
    glm::vec4 color{1.0f};
    // Pointers that land on it stop here (and go to the control it belongs to, if any) instead
    // of reaching what lies behind.
    bool raycastTarget = true;

    // Appends its quads. rect: window pixels; scale: canvas units -> pixels.
    virtual void Draw(UiDrawList& out, const UiBox& rect, float scale) const = 0;

    // color times the tint of the control that uses this graphic (greyed when disabled,
    // darker while pressed, lighter under the mouse pointer).
    glm::vec4 DrawColor() const;
    void SetTintedBy(Selectable* control);

    // Scene fields every graphic has: color, raycastTarget.
    template <class T>
    static void RegisterGraphicFields(ComponentRegistry::Builder<T>& r) {
        r.Field("color", static_cast<glm::vec4 T::*>(&UiGraphic::color))
            .Field("raycastTarget", static_cast<bool T::*>(&UiGraphic::raycastTarget));
    }

private:
    Ref<Selectable> tintedBy;
};

}  // namespace qm
