# bash completion for mcarea-cli: its options, and the values of those that
# take a name.
_mcarea_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD-1]}
  local word
  # "--mode=an" comes as "--mode" "=" "an".
  if [[ $prev == = ]] && ((COMP_CWORD >= 2)); then prev=${COMP_WORDS[COMP_CWORD-2]}; fi
  # After "--" every word is a field text.
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    [[ $word == -- ]] && return 0
  done
  # compgen writes one word a line and mapfile keeps each line whole, so that
  # a file name with spaces stays one word.
  case $prev in
    --mode) mapfile -t COMPREPLY < <(compgen -W 'and or none' -- "$cur"); return 0 ;;
    --colour|--color)
      mapfile -t COMPREPLY < <(compgen -W 'red green blue yellow black none' -- "$cur"); return 0 ;;
    --png-crop) mapfile -t COMPREPLY < <(compgen -W 'plot window' -- "$cur"); return 0 ;;
    --png-scale) mapfile -t COMPREPLY < <(compgen -W '1 2 3 4 5 6 7 8' -- "$cur"); return 0 ;;
    --png-style) mapfile -t COMPREPLY < <(compgen -W 'window lesson' -- "$cur"); return 0 ;;
    --png|--animate) mapfile -t COMPREPLY < <(compgen -f -- "$cur"); compopt -o filenames 2>/dev/null; return 0 ;;
    --study) mapfile -t COMPREPLY < <(compgen -W 'convergence spread' -- "$cur"); return 0 ;;
    --csv|--plot)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur"); compopt -o filenames 2>/dev/null; return 0 ;;
    --presses|--seed|--seeds|--jobs) return 0 ;;
  esac
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '--mode --colour --color --presses --seed --seeds --jobs --study --csv
      --plot --trace --exact --json --png --png-scale --png-crop --png-style --animate --help -h
      --version -V --' \
      -- "$cur")
  fi
  return 0
}
complete -F _mcarea_cli mcarea-cli
