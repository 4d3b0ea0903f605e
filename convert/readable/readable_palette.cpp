#include "readable_palette.h"

// White on a white page cannot be read: "white" is a grey here, as "black"
// is on the dark page.
const ReadableTheme kLightTheme = {
    "#1f1f1f", "#ffffff", "#0b57d0", "#6b6b6b",
    {"#000000", "#b3261e", "#1d7a1d", "#7a5d00", "#1c5bbf", "#9c2aa0", "#0b6e7a", "#5f6368",
     "#4a4a4a", "#c5221f", "#18801b", "#8a6a00", "#1a62d8", "#b0209f", "#007b83", "#6b6b6b"},
};

const ReadableTheme kDarkTheme = {
    "#e3e3e3", "#1b1b1b", "#8ab4f8", "#9a9a9a",
    {"#a0a0a0", "#ff6b66", "#5fd35f", "#e5c74a", "#79a8ff", "#e28ae6", "#4fd4e0", "#d4d4d4",
     "#b8b8b8", "#ff8a85", "#8ae68a", "#f5dc73", "#9ec1ff", "#f0a8f2", "#85e8ef", "#ffffff"},
};
