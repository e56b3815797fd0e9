# SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
# SPDX-License-Identifier: GPL-3.0-or-later
# How Qt for Windows is configured from Debian's qt6-base source: read by
# CMake as an initial cache (cmake -C), and part of the key of the built Qt
# kept in the cache, so that a change here builds Qt anew.
#
# Only what the program and its tests use: Core, Gui, Widgets and Test, the
# windows platform plugin, and the libraries of Qt's own src/3rdparty
# (zlib, pcre2, harfbuzz, freetype, libpng, double-conversion), so that
# nothing but Debian's packages and sources goes into it.
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(BUILD_SHARED_LIBS ON CACHE BOOL "")
set(QT_BUILD_EXAMPLES OFF CACHE BOOL "")
set(QT_BUILD_TESTS OFF CACHE BOOL "")
set(QT_BUILD_TOOLS_WHEN_CROSSCOMPILING OFF CACHE BOOL "")
set(QT_QMAKE_TARGET_MKSPEC win32-g++ CACHE STRING "")

# Debian's dfsg source drops src/3rdparty/wintab, which tablet events need.
set(FEATURE_tabletevent OFF CACHE BOOL "")
# No OpenGL: the program paints with the raster engine. Turning the feature
# off is not enough: the windows plugin still looks for OpenGL unless the
# input is "no" as well.
set(FEATURE_opengl OFF CACHE BOOL "")
set(INPUT_opengl no CACHE STRING "")
# Qt 6.8's windows plugin and its font engine need both Direct2D and
# DirectWrite 3 (Qt 6.4 would build only with both off): both stay on.
set(FEATURE_direct2d ON CACHE BOOL "")
set(FEATURE_directwrite3 ON CACHE BOOL "")
# Accessibility is the point: the windows plugin's UI Automation provider.
set(FEATURE_accessibility ON CACHE BOOL "")

# Qt's own copies of the libraries, never the build machine's.
set(FEATURE_system_zlib OFF CACHE BOOL "")
set(FEATURE_system_pcre2 OFF CACHE BOOL "")
set(FEATURE_system_harfbuzz OFF CACHE BOOL "")
set(FEATURE_system_freetype OFF CACHE BOOL "")
set(FEATURE_system_png OFF CACHE BOOL "")
set(FEATURE_system_doubleconversion OFF CACHE BOOL "")
set(FEATURE_system_jpeg OFF CACHE BOOL "")

# What the program does not use.
set(FEATURE_sql OFF CACHE BOOL "")
set(FEATURE_network OFF CACHE BOOL "")
set(FEATURE_dbus OFF CACHE BOOL "")
set(FEATURE_printsupport OFF CACHE BOOL "")
set(FEATURE_concurrent OFF CACHE BOOL "")
set(FEATURE_xml OFF CACHE BOOL "")
set(FEATURE_jpeg OFF CACHE BOOL "")
set(FEATURE_gif OFF CACHE BOOL "")
set(FEATURE_vulkan OFF CACHE BOOL "")
set(FEATURE_icu OFF CACHE BOOL "")
