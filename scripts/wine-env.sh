# Sourced by the scripts that run Windows programs: a quiet Wine that never
# touches ~/.wine and never opens a crash dialog.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
export LC_ALL=C.UTF-8

# vq_user_reg_has PREFIX KEY LINE: whether the prefix's written user.reg holds the
# value LINE in KEY itself. Wine writes a key there as its name with doubled
# backslashes in brackets and a time stamp ("[Software\\Wine\\Explorer] 1700000000"),
# then its values, up to the next key; a value of the same text in another key (one
# below it, say) is not this one. Key names are compared ignoring case, as Windows
# compares them.
vq_user_reg_has() {
  KEY="$2" LINE="$3" awk '
    /^\[/ {
      want = tolower("[" ENVIRON["KEY"] "]")
      head = tolower($0)
      inside = head == want || index(head, want " ") == 1
      next
    }
    inside && $0 == ENVIRON["LINE"] { found = 1; exit }
    END { exit(found ? 0 : 1) }' "$1/user.reg" 2>/dev/null
}

# vq_prefix_init PREFIX [verbose]: boots a new prefix and applies our settings
# (virtual desktop so windows close fast and the tray is drawn, no crash
# dialog). With "verbose" it says what it is doing, since booting takes a while.
vq_prefix_init() {
  local prefix="$1" say=:
  if [ "${2:-}" = verbose ]; then say=echo; fi
  mkdir -p "$prefix"
  WINEPREFIX="$prefix" wineserver -p >/dev/null 2>&1
  $say "  booting Wine (wineboot: registry, system folders, services)..."
  # A boot that Wine never gets going is ended; the next program boots the prefix
  # then, and the check of its settings below confirms the result.
  WINEPREFIX="$prefix" timeout 900 wineboot -i >/dev/null 2>&1 </dev/null || true
  $say "  setting Wine's virtual desktop (1024x768) and turning off its crash dialog..."
  local reg
  reg=$(mktemp --suffix=.reg)
  cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"
REG
  WINEPREFIX="$prefix" wine regedit /S "Z:${reg//\//\\}" >/dev/null 2>&1 </dev/null || true
  # Every 64-bit Windows has the 32-bit system folder (the site database lives
  # there); a 64-bit-only Wine prefix lacks it, and the shell will not name a
  # folder that does not exist.
  mkdir -p "$prefix/drive_c/windows/syswow64"
  # Wine draws caption buttons, scroll arrows and menu marks with glyphs of
  # Marlett (without it, letters: "r" for close). fonts-wine puts it in
  # /usr/share/wine/fonts, but this Wine loads no font from there (it names that
  # folder "/usr/lib/wine/../../share/wine"), so the prefix gets its own copy;
  # only that one, or "MS Sans Serif" and Tahoma would change face.
  if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    mkdir -p "$prefix/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
  fi
  # Stop the server so that the registry is written out and the prefix can be copied.
  $say "  writing the prefix out..."
  WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
  WINEPREFIX="$prefix" wineserver -w >/dev/null 2>&1
  # Under load Wine may never get a program going, or end it before it runs: the
  # settings are confirmed in the written registry, not by regedit's exit code,
  # and imported again (at most twice more) when they are not there.
  local tries=1
  until vq_user_reg_has "$prefix" 'Software\\Wine\\WineDbg' '"ShowCrashDialog"=dword:00000000' &&
        vq_user_reg_has "$prefix" 'Software\\Wine\\Explorer' '"Desktop"="Default"' &&
        vq_user_reg_has "$prefix" 'Software\\Wine\\Explorer\\Desktops' '"Default"="1024x768"'; do
    if [ $tries -ge 3 ]; then
      rm -f "$reg"
      echo "wine-env: the prefix $prefix did not take its settings" >&2
      return 1
    fi
    tries=$((tries + 1))
    echo "note: the prefix's settings were not in its registry; importing them again" >&2
    WINEPREFIX="$prefix" wine regedit /S "Z:${reg//\//\\}" >/dev/null 2>&1 </dev/null || true
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
    WINEPREFIX="$prefix" wineserver -w >/dev/null 2>&1
  done
  rm -f "$reg"
  $say "  the Wine prefix is ready."
}
