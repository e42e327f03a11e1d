// The stylesheet and the script of the archive's pages, compiled into the program: the
// server reads no file of the disk to answer a request.
#pragma once

namespace zorlog {

// The curve's classes must match those curve_svg.cpp writes: "curve", "point", "chosen" and
// "other". The hover rule weighs the same as the one for chosen points and wins by coming later,
// so it has to stay below it. The figure is positioned so that the script's left and top for #tip
// count from its corner. Without "pointer-events: none" the tip could take the mouse from a point
// and so hide itself. The raw string keeps backslashes as they are, which the arrows' CSS escapes
// need.
inline constexpr const char* SITE_STYLE = R"(body { font-family: sans-serif; margin: 0; color: #222; background: #fff; }
nav { background: #1d3557; padding: 0.5em 1em; }
nav a { color: #fff; margin-right: 1.5em; text-decoration: none; font-weight: bold; }
main { padding: 0.5em 1.5em 2em; max-width: 70em; }
h1 { font-size: 1.5em; margin: 0.6em 0 0.3em; }
h2 { font-size: 1.15em; margin: 1.2em 0 0.4em; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { padding: 0.2em 0.7em; border-bottom: 1px solid #ddd; text-align: left; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
th { background: #eef; }
table.sortable th { cursor: pointer; user-select: none; }
th[aria-sort="ascending"]::after { content: " \25B2"; }
th[aria-sort="descending"]::after { content: " \25BC"; }
form { margin: 0.5em 0; }
label { margin-right: 1em; }
figure { margin: 0.5em 0; position: relative; }
svg.curve { width: 100%; max-width: 1000px; height: auto; border: 1px solid #ccc; }
svg.curve .point { cursor: pointer; }
svg.curve .point.other { opacity: 0.25; }
svg.curve .point.chosen { stroke: #000; stroke-width: 1; }
svg.curve .point:hover { stroke: #000; stroke-width: 2; }
#tip { position: absolute; background: #ffd; border: 1px solid #886; padding: 0.2em 0.5em;
       font-size: 0.85em; pointer-events: none; white-space: nowrap; }
.facts { color: #555; }
.fault { color: #a00; }
)";

// The script looks up its elements as it runs, so they must be parsed by then. archiveKey raises
// only a to z, so data-name has to hold names raised the same way: "ss c" finds "SS CYG". A click
// sorts ascending unless that column already is; appendChild moves the existing rows, it does not
// copy them. The filter also runs once at the start, for text already in the field. The tip is set
// through textContent, so a title's text is not read as markup.
inline constexpr const char* SITE_SCRIPT = R"(// The archive's pages: sorting and filtering of the tables, the tooltips of the curve.
"use strict";
function archiveKey(text) { return text.replace(/[a-z]/g, (c) => c.toUpperCase()); }

function sortBy(table, column, header) {
  const body = table.tBodies[0];
  const ascending = header.getAttribute("aria-sort") !== "ascending";
  const number = header.dataset.kind === "number";
  const rows = Array.from(body.rows);
  rows.sort((a, b) => {
    const x = a.cells[column].textContent, y = b.cells[column].textContent;
    const order = number ? Number(x) - Number(y) : x.localeCompare(y);
    return ascending ? order : -order;
  });
  for (const th of table.tHead.rows[0].cells) th.removeAttribute("aria-sort");
  header.setAttribute("aria-sort", ascending ? "ascending" : "descending");
  for (const row of rows) body.appendChild(row);
}

for (const table of document.querySelectorAll("table.sortable")) {
  Array.from(table.tHead.rows[0].cells).forEach((th, column) => {
    th.addEventListener("click", () => sortBy(table, column, th));
  });
}

const nameField = document.getElementById("name");
if (nameField) {
  const filter = () => {
    const key = archiveKey(nameField.value);
    for (const row of document.querySelectorAll("tr[data-name]"))
      row.hidden = !row.dataset.name.includes(key);
  };
  nameField.addEventListener("input", filter);
  filter();
}

const tip = document.getElementById("tip");
if (tip) {
  const figure = tip.parentElement;
  for (const point of document.querySelectorAll("svg.curve .point")) {
    point.addEventListener("mouseenter", (event) => {
      tip.textContent = point.querySelector("title").textContent;
      const box = figure.getBoundingClientRect();
      tip.style.left = (event.clientX - box.left + 12) + "px";
      tip.style.top = (event.clientY - box.top + 12) + "px";
      tip.hidden = false;
    });
    point.addEventListener("mouseleave", () => { tip.hidden = true; });
  }
}
)";

}  // namespace zorlog
