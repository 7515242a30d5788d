// The variables the dialogue runner sets when a conversation starts. The values here are what a
// line shows when the runner leaves one unset: no player gender, or a passer-by (no record id).
VAR player_name = "Player"
VAR p_pronoun = "Bapak/Ibu"
VAR p_pronoun_mid = "Bapak/Ibu"
VAR time = 0
VAR pronoun = "Bapak/Ibu"
VAR pronoun_mid = "Pak/Bu"
VAR intimacy = 0
VAR npc_name = "Rekan"
