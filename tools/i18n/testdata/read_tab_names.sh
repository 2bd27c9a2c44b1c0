#!/bin/sh
# The shop in German and Russian, read back by a text reader: the tab names must be there.
# Letter case is not compared (the reader takes a capital О for a small one). Usage: read_tab_names.sh POWERSPIRE_I18N WORK_DIR. Exits 77 (skipped) without tesseract and its
# German and Russian data.
tool=$1
dir=$2
command -v tesseract >/dev/null 2>&1 || { echo "tesseract is not installed"; exit 77; }
for lang in deu rus; do
    tesseract --list-langs 2>/dev/null | grep -qx "$lang" || { echo "tesseract has no $lang data"; exit 77; }
done
rm -rf "$dir" && mkdir -p "$dir" || exit 1
"$tool" screens --screen shop --lang de --lang ru --full-size --pictures "$dir" >/dev/null 2>&1 || exit 1
# One thread: tesseract's OpenMP threads spin and crawl on a busy machine.
export OMP_THREAD_LIMIT=1
status=0
read_back() {  # picture, tesseract language, expected words...
    picture=$1 language=$2
    shift 2
    text=$(tesseract "$dir/$picture" - -l "$language" 2>/dev/null)
    for word in "$@"; do
        if ! printf "%s\n" "$text" | LC_ALL=C.UTF-8 grep -qi "$word"; then
            echo "$picture: the reader does not find \"$word\" in: $(printf '%s' "$text" | tr '\n' ' ')"
            status=1
        fi
    done
}
read_back shop-de.png deu SKINS "RÜSTUNG" WAFFEN
read_back shop-ru.png rus "ОБЛИКИ" "БРОНЯ" "ОРУЖИЕ"
[ $status = 0 ] && echo "the tab names read back in German and Russian"
exit $status
