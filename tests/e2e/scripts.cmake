# The end-to-end scripts, by name. A script runs once it is listed here, and
# e2e.every_script_is_listed fails while a *_test.sh under tests/e2e/ is in
# no list.

# In the Linux tree, each one test, e2e.NAME.
set(THARN_E2E_SCRIPTS
  cli_test.sh
  close_guard_test.sh
  command_line_test.sh
  compose_cache_test.sh
  config_file_test.sh
  editor_test.sh
  endings_test.sh
  idle_cpu_test.sh
  install_test.sh
  interrupted_saves_test.sh
  keys_test.sh
  laptop_screen_test.sh
  memory_limits_test.sh
  menu_picture_test.sh
  no_display_test.sh
  play_scratch_test.sh
  play_test.sh
  pointer_test.sh
  presentation_test.sh
  protected_output_test.sh
  question_box_test.sh
  recovery_test.sh
  region_test.sh
  reload_test.sh
  screenshot_test.sh
  shared_folder_writers_test.sh
  small_stack_test.sh
  tools_test.sh
  world_files_test.sh)

# These run once per window scale, as e2e.NAME.1x and e2e.NAME.2x.
set(THARN_E2E_PER_SCALE presentation)

# In the Windows tree, under Wine: those of the command line, the window,
# keys, endings, close guard, screenshots, recovery and reload, with the Windows
# programs in the place of the Linux ones; and the Wine folder's own, which
# compare the window with the Linux headless program and check the zip.
set(THARN_E2E_WINE_SCRIPTS
  cli_test.sh
  wine/editor_test.sh
  menu_picture_test.sh
  keys_test.sh
  endings_test.sh
  close_guard_test.sh
  screenshot_test.sh
  recovery_test.sh
  reload_test.sh
  wine/zip_test.sh)
