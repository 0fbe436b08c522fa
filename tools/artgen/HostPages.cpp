/*
 * Writes the game's two desktop pages, "More Games" and the privacy policy, as HTML text. Each
 * page is joined from three pieces: its own head, the shared style block, and its own body. The
 * styles are inline and the pages load no scripts, images or other files, so each works alone and
 * offline.
 */
#include "Art.h"

namespace artgen {

namespace {

// Shared look of the two desktop pages: the game's night-violet sky with warm orange accents.
constexpr const char* pageStyle = R"(  <style>
    html { background: #1e1640; }
    body {
      margin: 0; padding: 32px 16px; min-height: 100vh; box-sizing: border-box;
      font-family: "DejaVu Sans", Verdana, sans-serif; color: #fff3d6;
      background: linear-gradient(180deg, #50308f 0%, #35226f 55%, #1e1640 100%);
    }
    main {
      max-width: 620px; margin: 0 auto; padding: 24px 28px 28px;
      background: rgba(30, 22, 64, 0.72); border: 2px solid #ffc83a; border-radius: 18px;
      box-shadow: 0 8px 24px rgba(0, 0, 0, 0.35);
    }
    h1 { margin: 0 0 8px; font-size: 30px; color: #ffc83a; text-shadow: 0 3px 0 #2b1a10; }
    h2 { margin: 22px 0 6px; font-size: 19px; color: #1fc2ae; }
    p, li { line-height: 1.55; font-size: 16px; }
    ul { padding-left: 22px; }
    .card {
      margin: 14px 0; padding: 14px 18px; border-radius: 14px;
      background: linear-gradient(180deg, #ffa347 0%, #ff8c2b 60%, #e2741b 100%);
      color: #2b1a10; border-bottom: 5px solid #9c4d12;
    }
    .card h2 { margin: 0 0 4px; color: #2b1a10; }
    .card p { margin: 0; }
    .small { font-size: 13px; opacity: 0.8; }
  </style>
)";

}  // namespace

// The two pages are built independently and handed to ctx.out as finished strings. An edit to
// pageStyle changes both, including rules such as .card that just one of them uses.
void makeHostPages(ArtContext& ctx) {
    // Held as a std::string so the later pieces can be appended. In these raw literals line breaks
    // and indentation go into the page as typed, and a closing parenthesis followed directly by a
    // double quote would end the text early.
    std::string more = R"(<!DOCTYPE html>
<html lang="en">
<head>
  <meta charset="utf-8">
  <meta name="viewport" content="width=device-width, initial-scale=1">
  <title>More Games - Riddle Wheels</title>
)";
    // Must come before the piece that closes the head, so that the style element lands inside it.
    more += pageStyle;
    more += R"(</head>
<body>
<main>
  <h1>More Games</h1>
  <p>Thank you for playing <strong>Riddle Wheels</strong>! We are a small team and we are busy
  turning more riddles, doors and wheels into new puzzles.</p>
  <div class="card">
    <h2>More riddles are on the way</h2>
    <p>New sets of riddles are being written right now. Keep the game installed and they will
    appear in a future update.</p>
  </div>
  <div class="card">
    <h2>Challenge a friend</h2>
    <p>Read a riddle out loud and see who spells the answer on the wheels first.</p>
  </div>
  <p class="small">This page ships with the game and works offline. Close this window to get back to the riddles.</p>
</main>
</body>
</html>
)";
    ctx.out.text("host/more-games.html", more);

    // Repeats the head instead of sharing it, because the title differs; a change to the meta tags
    // has to be made in both.
    std::string privacy = R"(<!DOCTYPE html>
<html lang="en">
<head>
  <meta charset="utf-8">
  <meta name="viewport" content="width=device-width, initial-scale=1">
  <title>Privacy - Riddle Wheels</title>
)";
    privacy += pageStyle;
    // These statements describe how the game behaves, so a change in what it stores or sends needs
    // a matching change here.
    privacy += R"(</head>
<body>
<main>
  <h1>Privacy Policy</h1>
  <p>Riddle Wheels is a puzzle game that respects your privacy. In short: what happens in the game stays on your device.</p>
  <h2>What the game stores</h2>
  <ul>
    <li>The best level you have reached, so you can continue where you left off.</li>
    <li>It is saved in a small file on this device only. Uninstalling the game or deleting that file removes it.</li>
  </ul>
  <h2>What the game does not do</h2>
  <ul>
    <li>No account, no name, no e-mail address is asked for.</li>
    <li>No data leaves your device: the game sends nothing over the network.</li>
    <li>No analytics and no tracking.</li>
    <li>The desktop version shows no advertisements.</li>
  </ul>
  <h2>Children</h2>
  <p>Because the game collects no personal information, it is safe for players of every age.</p>
  <h2>Changes</h2>
  <p>If this policy ever changes, the new text will ship with the game update that brings the change.</p>
</main>
</body>
</html>
)";
    ctx.out.text("host/privacy.html", privacy);
}

}  // namespace artgen
