#pragma once
// Plain-valued fields of `Ads` that belong to the inventory, the examine
// panel and the drop table, one per line: type, name, start value. They
// join the shell's own list in ads.h (declaration, start values, access by
// name).
#include <cstdint>
#include <string>
#include <vector>

#define VELMORA_ADS_INVENTORY_FIELDS(X)
