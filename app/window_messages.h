// The texts of the window's own boxes, beside the conversion's (messages.h).
#pragma once

inline constexpr char kOpenPageErrorMessage[] = "Error while opening dest. file";
inline constexpr char kOpenWebSiteErrorMessage[] = "Error while opening web site";
