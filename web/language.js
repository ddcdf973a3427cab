// The page's language and decimal symbol, shared by the window's page and the lab: ?lang= in the
// address overrides the browser's language.
export function chosenLanguage() {
  return new URLSearchParams(location.search).get("lang");
}

export function browserLanguage() {
  return navigator.languages?.[0] ?? navigator.language;
}

export function pageLanguage() {
  return chosenLanguage() ?? browserLanguage();
}

export function decimalSymbol(language) {
  try {
    const parts = new Intl.NumberFormat(language).formatToParts(1.5);
    return parts.find((part) => part.type === "decimal")?.value ?? ".";
  } catch {
    // Not a language tag: numbers as the desktop reads them without a locale.
    return ".";
  }
}
