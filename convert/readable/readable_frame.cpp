/*
 * Builds the HTML that goes before and after the text of a readable page. The colours of both
 * themes become CSS custom properties of the same names, so the rules after them are written once
 * and a media query only swaps the values. The body relies on the class names defined here.
 */
#include "readable_frame.h"

#include "page_charset.h"
#include "readable_palette.h"

namespace {

// Quotes are left alone, since the title is written as element text and not in an attribute.
std::string EscapedTitle(const std::string& title) {
  std::string escaped;
  for (const char c : title) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string ThemeColours(const ReadableTheme& theme) {
  std::string colours = std::string("--fg:") + theme.text + ";--bg:" + theme.background + ";--link:" + theme.link +
                        ";--number:" + theme.lineNumber;
  // The index is the place in the terminal array, so --c1 is its second colour; the array must
  // hold 16.
  for (int k = 0; k < 16; ++k) colours += ";--c" + std::to_string(k) + ":" + theme.terminal[k];
  return colours;
}

std::string TerminalClasses() {
  std::string classes;
  for (int k = 0; k < 16; ++k) {
    const std::string n = std::to_string(k);
    // For 1 this gives .f1{color:var(--c1)}.b1{background:var(--c1)}.
    classes += ".f" + n + "{color:var(--c" + n + ")}.b" + n + "{background:var(--c" + n + ")}";
  }
  return classes;
}

// Wrapped at the window's edge, never scrolling sideways; the numbers sit
// in a gutter of eight columns, so that tab stops stay where they fall in
// the text, and are not part of it when it is copied.
std::string StyleSheet() {
  // The light colours are written twice: first as the default, and last for print, where they
  // override the dark ones on paper even if the reader prefers dark.
  const std::string light = ThemeColours(kLightTheme);
  return ":root{color-scheme:light dark;" + light + "}"
         "@media (prefers-color-scheme:dark){:root{" + ThemeColours(kDarkTheme) + "}}"
         "@media print{:root{color-scheme:light;" + light + "}}"
         "html{background:var(--bg);color:var(--fg)}"
         "body{margin:0}"
         "pre{margin:0;padding:8px;font-family:monospace,monospace;font-size:1em;white-space:pre-wrap;"
         "overflow-wrap:anywhere;tab-size:8}"
         "a{color:var(--link)}" +
         TerminalClasses() +
         ".fi{color:var(--bg)}.bi{background:var(--fg)}"
         ".sb{font-weight:bold}.sf{opacity:.7}.si{font-style:italic}.su{text-decoration:underline}"
         ".n{counter-reset:line}"
         ".n [id]::before{counter-increment:line;content:counter(line);display:inline-block;width:6ch;"
         "margin-right:2ch;text-align:right;color:var(--number);background:var(--bg);font-weight:normal;"
         "font-style:normal;user-select:none}";
}

}  // namespace

std::string ReadableHeader(const std::string& title, const std::string& charset, bool lineNumbers) {
  std::string header = "<!DOCTYPE html>\n<html><head>";
  // Declared ahead of the title, so that a browser knows the charset before it meets the title's
  // bytes.
  if (!charset.empty()) header += "<meta charset=\"" + charset + "\">";
  header += "\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  // Escaped before the conversion, so that nothing the conversion writes is escaped a second time.
  header += TitleInCharset(EscapedTitle(title), charset);
  header += "</title>\n<style>" + StyleSheet() + "</style>\n</head><body><pre";
  // The counter rules match only under this class; without it the same style sheet shows no
  // numbers.
  if (lineNumbers) header += " class=\"n\"";
  return header + ">";
}

// No line feed comes before the closing tag, as it would belong to the text.
std::string ReadableFooter() { return "</pre></body></html>\n"; }
