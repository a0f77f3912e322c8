#pragma once

// Registers the program's icons (":/icons/...") once. The resources live in a static
// library, whose registration the linker would otherwise drop.
void InitGuiResources();
