VAR player_name = "-"
VAR p_pronoun = "-"
VAR p_pronoun_mid = "-"
VAR pronoun = "-"
VAR pronoun_mid = "-"
VAR intimacy = -1
VAR npc_name = "-"
VAR time = -1
{player_name};{p_pronoun};{p_pronoun_mid};{pronoun};{pronoun_mid};{intimacy};{npc_name};{time}
-> END
