#pragma once

#include "window/fields.h"

#include <QString>

// What a screen reader calls a field: "Row C relationship", "Working value a", ...
QString AccessibleFieldName(Field field);
