/*
 * Gives units inert defaults to override. isOutsideScreen goes through the virtual collideRect, so
 * a subclass's own rectangle decides the result, and a unit partly inside the window is not
 * outside.
 */
#include "game/units/UnitSprite.h"

#include "game/profile/ScreenMetrics.h"

UnitSprite* UnitSprite::create() {
    return engine::createAutoreleased<UnitSprite>();
}

void UnitSprite::destroy() {}

void UnitSprite::hurt() {}

engine::Rect UnitSprite::collideRect() const {
    const engine::Size& size = getContentSize();
    return engine::Rect(0, 0, size.width, size.height);
}

bool UnitSprite::isActive() const {
    return false;
}

bool UnitSprite::isOutsideScreen() const {
    const ScreenMetrics* screen = ScreenMetrics::shared();
    return !collideRect().intersectsRect(engine::Rect(0, 0, screen->winWidth, screen->winHeight));
}
