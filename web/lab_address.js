// The lab's address: every input that differs from its default, under its key in the core's
// language-neutral text, so that a link opens the same lab in any language.
export const KEYS = ["U0", "R", "L", "C", "f", "Uc0", "span", "steps"];

export function fieldTextsFromAddress(lab, search) {
  const params = new URLSearchParams(search);
  const texts = {};
  for (const key of KEYS) {
    const text = params.get(key);
    if (text !== null) texts[key] = lab.fieldTextFromShare(text);
  }
  return texts;
}

// The query for the inputs in force; ?lang= stays as it was chosen.
export function queryFor(lab, search, projector) {
  const parts = [];
  for (const key of KEYS) {
    const text = lab.shareText(key);
    if (text) parts.push(`${key}=${encodeURIComponent(text)}`);
  }
  const language = new URLSearchParams(search).get("lang");
  if (language !== null) parts.push(`lang=${encodeURIComponent(language)}`);
  if (projector) parts.push("projector=1");
  return parts.length ? `?${parts.join("&")}` : "";
}
