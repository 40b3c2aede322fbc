#!/usr/bin/env bash
# Installs what the build needs, builds the add-on and the stand-in host, and runs the main job.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target Tundrel hostsim sample_package
echo "(The add-on checks for updates as it starts; this machine has no update service, so each run below"
echo " prints one \"curl_easy_perform() failed: Couldn't resolve host name\" line, and carries on.)"
for lang in ENG NOR; do
  echo "=== The add-on in the host, language $lang"
  build/addon/hostsim --lang "$lang" --script tests/e2e/sessions/menus.json --out "out/demo-$lang" --print
done

# --- The Settings command, run from a session: edited and saved, then opened again and cancelled.
echo "=== The Settings command from a session"
build/addon/hostsim --script tests/e2e/sessions/settings.json --out out/demo-settings --print
echo "Saved settings (out/demo-settings-home/CommonDocuments/Tundrel/terrainsettings.txt), first lines:"
head -n 3 out/demo-settings-home/CommonDocuments/Tundrel/terrainsettings.txt

# --- The web shop, Help (guide, videos, data page), Support and About, from a session.
echo "=== The web shop, Help, Support and About from a session"
build/addon/hostsim --script tests/e2e/sessions/links.json --out out/demo-links --print

# --- Import offline Map end to end: the bundled sample package (made at build time by
# tools/samplepkg, seed 2024, size 1) unpacked, its project chosen, imported.
echo "=== Import offline Map: the sample package imported in the host program"
rm -rf out/demo-import out/demo-import-home
# The model reader traces every chunk on standard output: kept in a log, the summary shown.
build/addon/hostsim import build/samples/Eksempelprosjekt.zip --out out/demo-import --print > out/demo-import.log
sed -n '/^Add-on: /,$p' out/demo-import.log
echo "The unpacked project (out/demo-import-home/Tundrel/Eksempelprosjekt):"
(cd out/demo-import-home/Tundrel && find Eksempelprosjekt -type f | sort | sed 's/^/  /')

echo "The project's plan of each session: out/demo-*/plan.svg"
echo "The import in pictures:"
echo "  plan:     $PWD/out/demo-import/plan.svg"
echo "  3D view:  $PWD/out/demo-import/view.png"
echo "  3D model: $PWD/out/demo-import/scene.obj"
