#!/bin/sh
# Stands in for the browser (as $BROWSER and as xdg-open): records the links the program opens.
for link in "$@"; do
  printf '%s\n' "$link" >>"${VEXIL_E2E_LINK_LOG:?}"
done
