#!/bin/sh
# Validates the desktop entry and the AppStream metainfo (desktop-file-utils, appstream).
# Usage: scripts/validate-desktop-files.sh DESKTOP_FILE METAINFO_FILE
set -eu
desktop-file-validate "$1"
appstreamcli validate --no-net --pedantic "$2"
