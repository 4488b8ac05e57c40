#pragma once

// The names the repair drone answers to belong to the catalogue, which resolves launch and preview names.
#include "Catalog/RepairDroneClipPreviewIdentity.h"
