// The page's language and decimal symbol, shared by the window's page and the lab: ?lang= in the
// address overrides the browser's language.

// ?lang='s first tag that the browser takes, written as a system writes it (de_DE, de_DE.UTF-8) or as a
// list (de,en or de;en); null if none.
export function chosenLanguage() {
  const asked = new URLSearchParams(location.search).get("lang") ?? "";
  const tag = asked.split(/[,;\s]/).find((part) => part !== "");
  if (!tag) return null;
  try {
    return Intl.getCanonicalLocales(tag.split(/[.@]/)[0].replaceAll("_", "-"))[0] ?? null;
  } catch {
    return null;
  }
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

// Whether the page speaks German, the one language beside English.
export function isGerman(language) {
  return /^de\b/i.test(language ?? "");
}
