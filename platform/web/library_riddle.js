// The game's calls to the page (platform/web/WebPage.cpp), handed to window.riddlePage,
// which the page's script (riddle_page.js) sets up before the game starts.
mergeInto(LibraryManager.library, {
  riddle_page_open: function (path) {
    window.riddlePage.openTab(UTF8ToString(path));
  },
  riddle_page_save_data: function () {
    window.riddlePage.saveData();
  },
  riddle_page_show_closing: function () {
    window.riddlePage.showClosing();
  },
  riddle_page_load_art_set: function (scale) {
    window.riddlePage.loadArtSet(scale);
  },
  riddle_page_show_art_set: function (scale) {
    window.riddlePage.showArtSet(scale);
  },
  riddle_page_show_waiting: function (waiting) {
    window.riddlePage.showWaiting(waiting !== 0);
  },
  riddle_page_first_screen_up: function (gameFrames) {
    window.riddlePage.firstScreenUp(gameFrames);
  },
  riddle_page_frame_done: function (gameFrames, drawn, cpuMs) {
    window.riddlePage.frameDone(gameFrames, drawn !== 0, cpuMs);
  },
});
