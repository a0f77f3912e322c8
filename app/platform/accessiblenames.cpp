/*
 * Takes a field's accessible name from PlaceName in label form.
 */
#include "app/platform/accessiblenames.h"

#include "window/fielderror.h"

QString AccessibleFieldName(Field field) {
    return PlaceName(field, PlaceUse::Label);
}
